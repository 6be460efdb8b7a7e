#pragma once

#include <QSize>
#include <future>

class QBackingStore;
class QWidget;

// A top-level window's back buffer made before its first paint, at the size
// the window will have, with its memory faulted in on a worker meanwhile.
//
// A maximized window's first paint fills its whole back buffer, 8 MB at
// 1920 x 1080, and the system hands that memory over a page at a time as it
// is first written: several milliseconds on the GUI thread, more than
// painting every control costs. Made in advance, the buffer's pages are
// faulted in while the window goes on making its controls. The pages keep
// what they hold: the first paint fills the whole window, as it would have.
//
// While the scope is open the back buffer is in a paint (QBackingStore's
// beginPaint), as the worker touches its memory; closing the scope waits
// for the worker and ends the paint. Nothing may paint the window meanwhile:
// open the scope and close it within one step of the event loop.
class BackBufferInAdvance {
public:
    // Does nothing for a window without a back buffer yet (not created), at
    // an empty size, or with one thread.
    BackBufferInAdvance(QWidget& window, QSize size);
    ~BackBufferInAdvance();
    BackBufferInAdvance(const BackBufferInAdvance&) = delete;
    BackBufferInAdvance& operator=(const BackBufferInAdvance&) = delete;

private:
    QBackingStore* store_ = nullptr;
    std::future<void> faulted_;
};
