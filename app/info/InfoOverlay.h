#pragma once

#include <array>
#include <utility>

#include "info/InfoPages.h"
#include "widgets/Panel.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The information overlay: a panel over the whole working area of the window
// with a title, the five pages of explanations (one shows at a time), a credit
// line and the "Infobox" of page buttons with "Infobox schließen".
//
// While it is open, Tab cycles through its buttons only (the controls beneath
// are covered) and Escape closes it. It pauses nothing: a running simulation
// goes on drawing beneath it and the stopwatch keeps counting.
class InfoOverlay : public Panel {
    Q_OBJECT
public:
    explicit InfoOverlay(QWidget* parent);

    // Shows the overlay with no page and gives its first button the focus.
    void Open();
    // Hides the overlay and every page.
    void Close();
    // Shows one page and hides the others.
    void ShowPage(InfoPage::Kind kind);
    // Moves the focus to the next (or previous) of the overlay's buttons,
    // round and round.
    void CycleFocus(bool next);

signals:
    // The overlay was closed (its button or Escape).
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void HideAllPagesBut(InfoPage* page);
    std::array<InfoPage*, 5> Pages() const;
    // Each page's button, with the page it shows.
    std::array<std::pair<QPushButton*, InfoPage::Kind>, 5> PageButtons() const;
    // The buttons in the order Tab visits them.
    std::array<QPushButton*, 6> Buttons() const;

    QLabel* title_;
    InfoPage* informationPage_;
    InfoPage* variant1Page_;
    InfoPage* variant2Page_;
    InfoPage* constantsPage_;
    InfoPage* instructionsPage_;
    QLabel* credit_;
    QGroupBox* infoBox_;
    QPushButton* informationButton_;
    QPushButton* variant1Button_;
    QPushButton* variant2Button_;
    QPushButton* instructionsButton_;
    QPushButton* constantsButton_;
    QPushButton* closeButton_;
};
