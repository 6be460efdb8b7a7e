// The magnifier view: drawing and erasing one droplet (MagnifierView::DrawDroplet
// + EraseDroplet) per pixel radius, the scale-line redraw the loop does before
// each droplet redraw when the lines are on, and the copy of the changed
// pixels to the screen picture (LensSurface::Present's work, without a window);
// and the apparatus picture shaded afresh at a zoom, as the window does on
// every zoom step. Drawing is measured at window zoom 1, 1.6 and 2.5
// (argument zoomPct) and device pixel ratio 1 and 2 (argument ratio): the
// view is drawn at device resolution, Zoom::Scale() = zoom x ratio device
// pixels per view pixel.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstring>
#include <memory>
#include <vector>

#include "Apparatus.h"
#include "MagnifierView.h"

namespace {

const QImage& Picture() {
    static const QImage picture = Apparatus::MakePicture();
    return picture;
}

Zoom ZoomOf(const benchmark::State& st) {
    return Zoom{static_cast<double>(st.range(1)) / 100.0, static_cast<double>(st.range(2))};
}

// A view at the benchmark's zoom, over the apparatus picture enlarged
// pixel by pixel to the device size (the same lens colour, the same cost).
std::unique_ptr<MagnifierView> ViewAt(const Zoom& zoom) {
    if (zoom == Zoom{})
        return std::make_unique<MagnifierView>(Picture());
    const QSize size(zoom.Device(8 + Apparatus::PictureWidth) - zoom.Device(8),
                     zoom.Device(8 + Apparatus::PictureHeight) - zoom.Device(8));
    QImage picture = Picture().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    picture.setDevicePixelRatio(zoom.devicePixelRatio);
    return std::make_unique<MagnifierView>(picture, zoom);
}

const std::vector<int64_t> ZoomsPct{100, 160, 250};
const std::vector<int64_t> Ratios{1, 2};

// Draw + erase of a droplet of pixel radius range(0), moving one row per
// iteration as it does in the loop; the dirty marks are cleared as a
// presentation would.
void BM_DrawEraseDroplet(benchmark::State& st) {
    const int pixR = static_cast<int>(st.range(0));
    const std::unique_ptr<MagnifierView> zoomed = ViewAt(ZoomOf(st));
    MagnifierView& view = *zoomed;
    view.Dirty().Clear();
    int y = 100;
    for (auto _ : st) {
        view.EraseDroplet(220, y, pixR);
        y = y >= 340 ? 100 : y + 1;
        view.DrawDroplet(220, y, pixR, 2e-5);
        view.Dirty().Clear();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawEraseDroplet)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 5, 1), ZoomsPct, Ratios})
    ->ArgNames({"pixR", "zoomPct", "ratio"});

// DrawScaleLines(true) over lines that are already drawn, as the loop calls it
// before every droplet redraw with the lines on.
void BM_ScaleLinesIntact(benchmark::State& st) {
    MagnifierView view(Picture());
    view.DrawScaleLines(true);
    view.Dirty().Clear();
    for (auto _ : st) {
        view.DrawScaleLines(true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScaleLinesIntact);

// A droplet redraw with lines on, as one droplet of the loop costs it in the
// view: lines, erase, draw, and the copy of the changed spans into a second
// picture (what LensSurface::Present copies), with the marks cleared; pixel
// radius range(0).
void BM_RedrawWithLines(benchmark::State& st) {
    const int pixR = static_cast<int>(st.range(0));
    const std::unique_ptr<MagnifierView> zoomed = ViewAt(ZoomOf(st));
    MagnifierView& view = *zoomed;
    QImage shown = view.ViewBitmap().copy();
    view.DrawScaleLines(true);
    view.Dirty().Clear();
    int y = 100;
    auto present = [&] {
        DirtySpans& d = view.Dirty();
        if (d.Empty())
            return;
        for (int r = d.Top(); r <= d.Bottom(); ++r)
            if (d.Left(r) < d.Right(r))
                std::memcpy(reinterpret_cast<QRgb*>(shown.scanLine(r)) + d.Left(r),
                            reinterpret_cast<const QRgb*>(view.ViewBitmap().constScanLine(r)) +
                                d.Left(r),
                            static_cast<size_t>(d.Right(r) - d.Left(r)) * sizeof(QRgb));
        d.Clear();
    };
    for (auto _ : st) {
        view.DrawScaleLines(true);
        present();
        view.EraseDroplet(220, y, pixR);
        y = y >= 340 ? 100 : y + 1;
        view.DrawDroplet(220, y, pixR, 2e-5);
        present();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RedrawWithLines)
    ->ArgsProduct({{3}, ZoomsPct, Ratios})
    ->ArgNames({"pixR", "zoomPct", "ratio"});

// The whole apparatus picture with its caption at zoom range(0) / 100 on a
// device pixel ratio of range(1) / 100. Large pictures are shaded on two
// threads, so the figure is the time the caller waits.
void BM_ApparatusPicture(benchmark::State& st) {
    const Zoom zoom{static_cast<double>(st.range(0)) / 100.0,
                    static_cast<double>(st.range(1)) / 100.0};
    for (auto _ : st) {
        const QImage picture = Apparatus::MakePicture(zoom);
        benchmark::DoNotOptimize(picture.constBits());
    }
    const QSize size = zoom.Device(QRect(Apparatus::PicturePlace, QSize(740, 640))).size();
    st.counters["Mpx"] = size.width() * size.height() / 1e6;
}
BENCHMARK(BM_ApparatusPicture)
    ->ArgNames({"zoom%", "ratio%"})
    ->Args({100, 100})
    ->Args({160, 100})
    ->Args({250, 100})
    ->Args({160, 200})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // QImage and QPainter need a QGuiApplication; the offscreen platform
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
