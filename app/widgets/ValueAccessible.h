#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <functional>

// How a screen reader meets a control that shows a number: a role, the value
// as a whole number within a range, and the text it announces ("95 Volt",
// "37 %"). The value comes from a function, so a control may report what it
// means rather than its raw position.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    struct Value {
        std::function<int()> get;
        std::function<void(int)> set; // empty: set through the control only
        int minimum, maximum;
        QString text; // with %1 for the value
    };

    ValueAccessible(QWidget* widget, QAccessible::Role role, Value value)
        : QAccessibleWidget(widget, role), value_(std::move(value)) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? value_.text.arg(value_.get()) : QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return value_.get(); }
    void setCurrentValue(const QVariant& v) override {
        if (value_.set)
            value_.set(v.toInt());
    }
    QVariant maximumValue() const override { return value_.maximum; }
    QVariant minimumValue() const override { return value_.minimum; }
    QVariant minimumStepSize() const override { return 1; }

private:
    Value value_;
};
