// The picture's tools driven without a window: presses, moves and releases in picture pixels
// against a host that records what the view would be asked.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/tools.h"
#include "support/index_art.h"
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
    void OverlayChanged(PixelBounds area) override { overlayAreas.push_back(area); }
    void ShowReadout(const std::string& text) override { readouts.push_back(text); }
    std::vector<PixelBounds> overlayAreas;
    std::vector<std::string> readouts;
};

class Tools : public ::testing::Test {
protected:
    void SetUp() override { host.session.model.document = testing::MakeSampleSprite(16, 8, 3); }
    std::uint8_t Pixel(std::int32_t frame, std::int32_t x, std::int32_t y) {
        return host.session.model.document.frames.bytes[std::size_t(frame) * 128 + std::size_t(y) * 16 + std::size_t(x)];
    }
    static ToolEvent At(std::int32_t x, std::int32_t y, PointerButton b = PointerButton::Left) { return {b, {x, y}}; }
    static ToolEvent ShiftAt(std::int32_t x, std::int32_t y) { return {PointerButton::Left, {x, y}, 0, 0, true}; }
    // Frame 0 drawn by hand; the tools edit it.
    void UseArt(const std::vector<std::string>& frame) {
        host.session.model.document = testing::ArtDocument({frame});
        host.frame = 0;
        host.pen = 7;
    }
    std::vector<std::string> Art() const { return testing::FrameArt(host.session.model.document, 0); }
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

TEST_F(Tools, AShapeShowsWhileDraggedAndBecomesOneStepWhenReleased) {
    UseArt({"........", "........", "........", "........"});
    const std::vector<std::uint8_t> before = host.session.model.document.frames.bytes;
    LineTool line;
    line.Press(host, At(1, 1));
    line.Move(host, At(6, 3));
    EXPECT_TRUE(line.Holding());
    EXPECT_EQ(line.Overlay().spans, LineSpans({1, 1}, {6, 3}));
    EXPECT_EQ(line.Overlay().index, 7);
    EXPECT_EQ(host.overlayAreas.back(), (PixelBounds{1, 1, 7, 4}));
    EXPECT_EQ(host.session.model.document.frames.bytes, before);  // shown, not drawn
    // Shift keeps the line to 45-degree steps, here along the row.
    line.Move(host, ShiftAt(9, 2));
    line.Release(host, ShiftAt(9, 2));
    EXPECT_FALSE(line.Holding());
    EXPECT_TRUE(line.Overlay().Empty());
    EXPECT_EQ(Art(), (std::vector<std::string>{"........", ".7777777", "........", "........"}));
    EXPECT_EQ(host.session.history.UndoSteps(), 1u);

    // A filled rectangle dragged past the frame's corner, within the selection.
    SelectArea(host.session, {0, 0, 4, 4});
    RectangleTool box(true);
    box.Press(host, At(2, 2));
    box.Move(host, At(20, 20));
    EXPECT_EQ(box.Overlay().spans, (std::vector<PixelSpan>{{2, 2, 4}, {3, 2, 4}}));
    box.Release(host, At(20, 20));
    EXPECT_EQ(Art(), (std::vector<std::string>{"........", ".7777777", "..77....", "..77...."}));
    EXPECT_EQ(host.session.history.UndoSteps(), 2u);
    host.session.Undo();
    host.session.Undo();
    EXPECT_EQ(host.session.model.document.frames.bytes, before);
}

TEST_F(Tools, TheRightButtonOrEscCancelsADragAndOtherwiseUndoes) {
    UseArt({"....", "....", "...."});
    RectangleTool box(false);
    box.Press(host, At(0, 0));
    box.Move(host, At(3, 2));
    box.Release(host, At(3, 2, PointerButton::Right));
    EXPECT_FALSE(box.Holding());
    EXPECT_EQ(host.overlayAreas.back(), (PixelBounds{0, 0, 4, 3}));  // the view takes the outline away
    box.Press(host, At(0, 0));
    EXPECT_TRUE(box.Key(host, SelectionKey::Escape, false));
    box.Release(host, At(3, 2));
    EXPECT_EQ(Art(), (std::vector<std::string>{"....", "....", "...."}));
    EXPECT_FALSE(host.session.history.CanUndo());
    EXPECT_EQ(host.undos, 0);

    box.Press(host, At(0, 0));
    box.Release(host, At(3, 2));
    EXPECT_EQ(Art(), (std::vector<std::string>{"7777", "7..7", "7777"}));
    box.Release(host, At(1, 1, PointerButton::Right));
    EXPECT_EQ(host.undos, 1);
    EXPECT_EQ(Art(), (std::vector<std::string>{"....", "....", "...."}));
    // Where the pixels cannot be edited nothing starts.
    host.editable = false;
    box.Press(host, At(0, 0));
    EXPECT_FALSE(box.Holding());
}

TEST_F(Tools, TheFillToolFillsWithThePenThroughCornersOnlyWithShift) {
    UseArt({"..1.", ".1..", "1...", "...."});
    FillTool fill;
    fill.Press(host, At(0, 0));
    fill.Release(host, At(0, 0));
    EXPECT_EQ(Art(), (std::vector<std::string>{"771.", "71..", "1...", "...."}));
    EXPECT_EQ(host.session.history.UndoSteps(), 1u);
    fill.Release(host, At(0, 0, PointerButton::Right));
    EXPECT_EQ(host.undos, 1);
    EXPECT_FALSE(host.session.history.CanUndo());
    fill.Press(host, ShiftAt(0, 0));
    EXPECT_EQ(Art(), (std::vector<std::string>{"7717", "7177", "1777", "7777"}));
    fill.Press(host, At(3, 3, PointerButton::Right));
    EXPECT_EQ(host.session.history.UndoSteps(), 1u);
    // Within the selection only; a click outside it fills nothing.
    SelectArea(host.session, {0, 0, 2, 2});
    host.pen = 5;
    fill.Press(host, At(3, 3));
    fill.Press(host, At(0, 0));
    EXPECT_EQ(Art(), (std::vector<std::string>{"5517", "5177", "1777", "7777"}));
}

TEST_F(Tools, TheMarqueeSelectsAndMovesPixelsThatArePutDownByAClickOutside) {
    UseArt({"11111111", "1ab11111", "1cd11111", "11111111"});
    const std::vector<std::uint8_t> before = host.session.model.document.frames.bytes;
    MarqueeTool marquee;
    marquee.Press(host, At(1, 1));
    marquee.Move(host, At(2, 2));
    EXPECT_TRUE(marquee.Holding());
    marquee.Release(host, At(2, 2));
    EXPECT_EQ(host.session.CurrentSelection().area, (PixelBounds{1, 1, 3, 3}));
    EXPECT_EQ(host.readouts.back(), "Selection X: 1, Y: 1 W: 2, H: 2");

    // Dragged from inside, the pixels float along.
    marquee.Press(host, At(2, 1));
    marquee.Move(host, At(4, 1));
    marquee.Release(host, At(5, 2));
    EXPECT_EQ(host.session.CurrentSelection().area, (PixelBounds{4, 2, 6, 4}));
    EXPECT_EQ(host.readouts.back(), "Selection X: 4, Y: 2 W: 2, H: 2");
    EXPECT_EQ(host.session.model.document.frames.bytes, before);
    // The arrows move them on, under any tool.
    PenTool pen;
    EXPECT_TRUE(pen.Key(host, SelectionKey::Right, false));
    EXPECT_EQ(host.session.CurrentSelection().area, (PixelBounds{5, 2, 7, 4}));

    // A click outside puts them down as one step, and with no drag deselects.
    marquee.Press(host, At(0, 0));
    marquee.Release(host, At(0, 0));
    EXPECT_EQ(Art(), (std::vector<std::string>{"11111111", "1..11111", "1..11ab1", "11111cd1"}));
    EXPECT_FALSE(host.session.CurrentSelection().Any());
    EXPECT_EQ(host.session.history.UndoSteps(), 1u);
    host.session.Undo();
    EXPECT_EQ(host.session.model.document.frames.bytes, before);
}

TEST_F(Tools, ThePenPaintsOnlyWithinTheSelectionAndPutsAFloatingPieceDownFirst) {
    UseArt({"....", "...."});
    SelectArea(host.session, {1, 0, 3, 2});
    PenTool pen;
    pen.Press(host, At(0, 0));
    pen.Move(host, At(3, 1));
    pen.Release(host, At(3, 1));
    EXPECT_EQ(Art(), (std::vector<std::string>{".7..", "..7."}));
    EXPECT_EQ(host.painted, (std::vector<FramePoint>{{1, 0}, {2, 1}}));

    MoveSelection(host.session, 0, 1, 0);
    pen.Press(host, At(0, 1));
    pen.Release(host, At(0, 1));  // outside the moved selection: nothing painted
    EXPECT_EQ(Art(), (std::vector<std::string>{"..7.", "...7"}));
    EXPECT_EQ(host.session.history.UndoSteps(), 2u);
}

TEST(ToolKinds, EachDrawingToolHasItsKeyAndAToolObjectWithAStatusText) {
    EXPECT_EQ(ToolForKey('L', false), ToolKind::Line);
    EXPECT_EQ(ToolForKey('U', false), ToolKind::Rectangle);
    EXPECT_EQ(ToolForKey('U', true), ToolKind::FilledRectangle);
    EXPECT_EQ(ToolForKey('G', false), ToolKind::Fill);
    EXPECT_EQ(ToolForKey('M', false), ToolKind::Marquee);
    EXPECT_FALSE(ToolForKey('L', true).has_value());
    for (const ToolShortcut& s : kToolShortcuts) {
        const auto tool = MakeTool(s.kind);
        EXPECT_FALSE(tool->StatusText().empty());
        EXPECT_EQ(MakeTool(s.kind)->StatusText(), tool->StatusText());
    }
    EXPECT_NE(MakeTool(ToolKind::Rectangle)->StatusText(), MakeTool(ToolKind::FilledRectangle)->StatusText());
}

}  // namespace
}  // namespace zra
