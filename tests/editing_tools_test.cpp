// The picture's tools driven without a window: presses, moves and releases in picture pixels
// against a host that records what the view would be asked.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editing/tools.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

class FakeHost final : public ToolHost {
public:
    EditSession session;
    std::int32_t frame = 1;
    bool editable = true;
    bool preview = false;
    std::uint8_t pen = 200;
    std::int32_t zoom = 4;
    std::vector<FramePoint> painted;
    std::vector<std::int32_t> zooms;
    int undos = 0;

    EditSession& Session() override { return session; }
    std::int32_t EditedFrame() const override { return frame; }
    bool PixelsEditable() const override { return editable; }
    bool PreviewShown() const override { return preview; }
    std::uint8_t Pen() const override { return pen; }
    void TakePen(std::uint8_t index) override { pen = index; }
    void PixelPainted(FramePoint p, std::uint8_t) override { painted.push_back(p); }
    void ShowPenAt(FramePoint) override {}
    std::int32_t Zoom() const override { return zoom; }
    void ZoomCentredOn(std::int32_t factor, const ToolEvent&) override {
        zooms.push_back(factor);
        zoom = factor;
    }
    void Undo() override {
        ++undos;
        session.Undo();
    }
};

class Tools : public ::testing::Test {
protected:
    void SetUp() override { host.session.model.document = testing::MakeSampleSprite(16, 8, 3); }
    std::uint8_t Pixel(std::int32_t frame, std::int32_t x, std::int32_t y) {
        return host.session.model.document.frames.bytes[std::size_t(frame) * 128 + std::size_t(y) * 16 + std::size_t(x)];
    }
    static ToolEvent At(std::int32_t x, std::int32_t y, PointerButton b = PointerButton::Left) { return {b, {x, y}}; }
    FakeHost host;
};

TEST_F(Tools, APenStrokeIsALineWithoutGapsAndOneStep) {
    const std::vector<std::uint8_t> before = host.session.model.document.frames.bytes;
    PenTool pen;
    pen.Press(host, At(1, 1));
    EXPECT_TRUE(pen.Holding());
    pen.Move(host, At(7, 4));   // a jump: the pixels between are painted too
    pen.Move(host, At(20, 4));  // off the frame: nothing there
    pen.Release(host, At(20, 4));
    EXPECT_FALSE(pen.Holding());
    for (const FramePoint& p : LinePoints({1, 1}, {7, 4})) EXPECT_EQ(Pixel(1, p.x, p.y), 200) << p.x << "," << p.y;
    for (std::int32_t x = 8; x < 16; ++x) EXPECT_EQ(Pixel(1, x, 4), 200);
    EXPECT_EQ(host.session.history.UndoSteps(), 1u);
    EXPECT_EQ(Pixel(0, 1, 1), before[17]);  // other frames are left alone
    // The right button takes the stroke back.
    pen.Release(host, At(0, 0, PointerButton::Right));
    EXPECT_EQ(host.undos, 1);
    EXPECT_EQ(host.session.model.document.frames.bytes, before);
    // Where the pixels cannot be edited (the preview, playback) the pen paints nothing.
    host.editable = false;
    pen.Press(host, At(2, 2));
    pen.Release(host, At(2, 2));
    EXPECT_EQ(host.session.model.document.frames.bytes, before);
    EXPECT_FALSE(host.session.history.CanUndo());
}

TEST_F(Tools, TheEyedropperTakesThePixelsIndexAndTheZoomToolStepsWithinItsRange) {
    EyedropperTool eyedropper;
    eyedropper.Release(host, At(3, 2));
    EXPECT_EQ(host.pen, Pixel(1, 3, 2));
    host.pen = 7;
    for (const ToolEvent& e : {At(16, 2), At(3, 2, PointerButton::Right)}) eyedropper.Release(host, e);
    host.preview = true;
    eyedropper.Release(host, At(3, 2));
    EXPECT_EQ(host.pen, 7);  // off the frame, the right button, over the preview: no change

    ZoomTool zoom;
    host.zoom = 2;
    for (const PointerButton b : {PointerButton::Left, PointerButton::Right, PointerButton::Right, PointerButton::Right}) {
        zoom.Release(host, At(0, 0, b));
    }
    EXPECT_EQ(host.zooms, (std::vector<std::int32_t>{3, 2, 1}));  // never below 1:1
}

}  // namespace
}  // namespace zra
