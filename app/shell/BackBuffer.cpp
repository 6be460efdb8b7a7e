#include "shell/BackBuffer.h"

#include <QBackingStore>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstddef>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#ifndef QUINDEL_ONE_THREAD
namespace {

// The smallest page of memory the systems we run on hand over.
constexpr std::uintptr_t PageBytes = 4096;

// Faults in the pages of [bytes, bytes + count) without changing what they
// hold.
void FaultIn(const uchar* bytes, std::size_t count) {
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(bytes) & ~(PageBytes - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(bytes) + count;
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    // Linux 5.14 and later fault in writable pages in one call; the buffer
    // lies in memory shared with the X server, where a read would fault in
    // the same page.
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0)
        return;
#endif
    // Reading a byte of each page faults it in where the memory is shared
    // or the system gives each page at its first touch (Windows).
    unsigned char seen = 0;
    for (std::uintptr_t page = first; page < end; page += PageBytes)
        seen |= *reinterpret_cast<const volatile unsigned char*>(page);
    static_cast<void>(seen);
}

} // namespace
#endif

BackBufferInAdvance::BackBufferInAdvance(QWidget& window, QSize size) {
#ifdef QUINDEL_ONE_THREAD
    static_cast<void>(window);
    static_cast<void>(size);
#else
    QBackingStore* store = window.backingStore();
    if (!store || size.isEmpty())
        return;
    // The toolkit's first paint finds the buffer at the window's size and
    // keeps it; a window manager that gives another size has it made anew.
    store->resize(size);
    store->beginPaint(QRegion(0, 0, size.width(), size.height()));
    store_ = store;
    const QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    // constBits: the buffer's own memory, never a copy.
    const auto* image = static_cast<const QImage*>(device);
    const uchar* bytes = image->constBits();
    const auto count = static_cast<std::size_t>(image->sizeInBytes());
    faulted_ = std::async(std::launch::async, FaultIn, bytes, count);
#endif
}

BackBufferInAdvance::~BackBufferInAdvance() {
    if (faulted_.valid())
        faulted_.wait();
    if (store_)
        store_->endPaint();
}
