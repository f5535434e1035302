// The picture's tools driven without a window: presses, moves and releases in picture pixels
// against a host that records what the view would be asked.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/tools.h"
#include "sequence/composite.h"
#include "support/index_art.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

// The point editor and the view of the preview, as far as the preview's points ask of them: what
// they were told to show and store.
class FakePointsHost final : public PreviewPointsHost {
public:
    explicit FakePointsHost(EditSession& s) : session(s) {}
    EditSession& session;
    ViewState view;
    std::optional<FrameAttachments> shownRecord;
    std::vector<FrameAttachments> stored;
    std::array<std::string, 8> texts{};
    AttachmentKind item = AttachmentKind::Weapon;
    int composites = 0;

    EditSession& Session() override { return session; }
    const ViewState& View() const override { return view; }
    void ShowRecord(const FrameAttachments& at, AttachmentKind) override { shownRecord = at; }
    void ShowPoint(Handle h, PointOffset p) override {
        if (!shownRecord) shownRecord = FrameAttachments{};
        SetPoint(*shownRecord, h, p);
        texts[0] = std::to_string(p.x);
    }
    void StoreShown() override { stored.push_back(*shownRecord); }
    std::array<std::string, 8> PointTexts() const override { return texts; }
    void SetPointTexts(const std::array<std::string, 8>& t) override { texts = t; }
    AttachmentKind ChosenItem() const override { return item; }
    void ChooseItem(AttachmentKind kind) override { item = kind; }
    void ShowComposite() override { ++composites; }
    void Redraw() override {}
    void RefreshReadout() override {}
    void Guarded(const std::function<void()>& work) override { work(); }
};

class FakeHost final : public ToolHost {
public:
    EditSession session;
    FakePointsHost pointsHost{session};
    PreviewPoints points{pointsHost};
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
    PreviewPoints& Points() override { return points; }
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

// Over the composite preview: a sequence with a weapon and a shield at frame 2, shown at 1:4.
class PreviewTools : public Tools {
protected:
    void SetUp() override {
        Tools::SetUp();
        SequenceSet& set = host.session.model.sequences;
        set.sequences[0] = {kWeaponFlag | kShieldFlag, 4, 6, 0, 0, 8, 8};
        set.sequenceCount = 1;
        host.session.model.attachments.weapons[0][2] = {-2, -2, 2, 2, 0};
        host.session.model.attachments.shields[0][2] = {-3, 0, 3, 0, -3, 2, 3, 2, 0};
        host.preview = true;
        host.session.SetPreviewShown(true);
        host.session.ChooseSequence(0);
        host.session.SetPreviewFrame(2);
        host.pointsHost.view.zoomFactor = 4;
    }
    FrameAttachments Current() {
        return AttachmentsOf(host.session.model.sequences, host.session.model.attachments, 0, 2);
    }
    // A press, move or release at the view pixel where handle h of the current record is.
    ToolEvent OnHandle(Handle h, std::int32_t dx = 0, std::int32_t dy = 0,
                       PointerButton b = PointerButton::Left) {
        const ViewPoint c = HandleCentre(host.pointsHost.view, Current(), h);
        return {b, {}, static_cast<std::int32_t>(c.x + dx), static_cast<std::int32_t>(c.y + dy)};
    }
    // A press in the middle of the zoomed pixel of the point (x, y) from the standing point.
    static ToolEvent AtOffset(std::int32_t x, std::int32_t y) {
        const auto view = [](std::int32_t stand, std::int32_t v) { return (stand + kCompositeMargin + v) * 4 + 2; };
        return {PointerButton::Left, {}, view(4, x), view(6, y)};
    }
};

TEST_F(PreviewTools, TheCursorDragsAHandleAndStoresThePointOnRelease) {
    const Handle a2{AttachmentKind::Weapon, PointName::A2};
    CursorTool cursor;
    cursor.Press(host, OnHandle(a2));
    EXPECT_TRUE(host.points.Dragging());
    EXPECT_EQ(host.points.Selected(), a2);
    cursor.Move(host, OnHandle(a2, 8, -4));  // two picture pixels right, one up
    EXPECT_EQ(PointOf(host.points.Shown(0, 2), a2), (PointOffset{4, 1}));
    EXPECT_TRUE(host.pointsHost.stored.empty());  // nothing stored while the button is down
    cursor.Release(host, OnHandle(a2, 8, -4));
    ASSERT_EQ(host.pointsHost.stored.size(), 1u);
    EXPECT_EQ(PointOf(host.pointsHost.stored[0], a2), (PointOffset{4, 1}));
    EXPECT_EQ(PointOf(host.pointsHost.stored[0], {AttachmentKind::Weapon, PointName::A1}), (PointOffset{-2, -2}));
    EXPECT_FALSE(host.points.Dragging());

    // A press beside every handle grabs nothing; a drag back to where it began stores nothing.
    cursor.Press(host, {PointerButton::Left, {}, 0, 0});
    EXPECT_FALSE(host.points.Dragging());
    cursor.Press(host, OnHandle(a2));
    cursor.Move(host, OnHandle(a2, 8, 0));
    cursor.Move(host, OnHandle(a2));
    cursor.Release(host, OnHandle(a2));
    EXPECT_EQ(host.pointsHost.stored.size(), 1u);
}

TEST_F(PreviewTools, ArrowsAndTabMoveAndChooseHandlesAndNothingWhileNotEditable) {
    CursorTool cursor;
    EXPECT_FALSE(host.points.Key(PointKey::Left));  // no handle chosen yet
    EXPECT_TRUE(host.points.Key(PointKey::Tab));
    const Handle first = *host.points.Selected();
    EXPECT_TRUE(host.points.Key(PointKey::Backtab));
    EXPECT_NE(*host.points.Selected(), first);
    EXPECT_TRUE(host.points.Key(PointKey::Tab));
    EXPECT_EQ(*host.points.Selected(), first);
    const PointOffset before = PointOf(Current(), first);
    EXPECT_TRUE(host.points.Key(PointKey::Down));
    ASSERT_EQ(host.pointsHost.stored.size(), 1u);
    EXPECT_EQ(PointOf(host.pointsHost.stored[0], first), (PointOffset{before.x, before.y + 1}));

    // Playback, another frame past the twelve, or no preview: the keys and the mouse do nothing.
    for (const auto& spoil : std::vector<std::function<void()>>{
             [&] { host.session.SetPlaying(true); }, [&] { host.session.SetPreviewFrame(12); },
             [&] { host.session.SetPreviewShown(false); }}) {
        SetUp();
        spoil();
        EXPECT_FALSE(host.points.Key(PointKey::Tab));
        cursor.Press(host, OnHandle({AttachmentKind::Weapon, PointName::A1}));
        EXPECT_FALSE(host.points.Dragging());
    }
}

TEST_F(PreviewTools, ThePenPlacesAnItemPointByPointAndTheRightButtonGivesItUp) {
    PenTool pen;
    host.pointsHost.item = AttachmentKind::Weapon;
    host.pointsHost.texts[0] = "typed";
    EXPECT_EQ(host.points.PlacementPrompt(), "");  // the pen is not the session's tool
    host.session.SetTool(ToolKind::Pen);
    EXPECT_EQ(host.points.PlacementPrompt(), "Click the weapon's a1");
    pen.Press(host, AtOffset(3, -2));
    EXPECT_EQ(host.points.Placed().size(), 1u);
    EXPECT_EQ(host.points.PlacementPrompt(), "Click the weapon's a2");
    pen.Release(host, {PointerButton::Right, {}, 0, 0});  // given up: the boxes as they were
    EXPECT_TRUE(host.points.Placed().empty());
    EXPECT_EQ(host.pointsHost.texts[0], "typed");
    EXPECT_EQ(host.undos, 0);
    EXPECT_TRUE(host.pointsHost.stored.empty());

    pen.Press(host, AtOffset(3, -2));
    pen.Press(host, AtOffset(-5, 1));
    ASSERT_EQ(host.pointsHost.stored.size(), 1u);
    EXPECT_EQ(host.pointsHost.stored[0].weapon.a1x, 3);
    EXPECT_EQ(host.pointsHost.stored[0].weapon.a1y, -2);
    EXPECT_EQ(host.pointsHost.stored[0].weapon.a2x, -5);
    EXPECT_EQ(host.pointsHost.stored[0].weapon.a2y, 1);
    EXPECT_EQ(host.points.Selected(), (Handle{AttachmentKind::Weapon, PointName::A2}));
    // With nothing under way the right button is the pen's: it takes back the newest step.
    pen.Release(host, {PointerButton::Right, {}, 0, 0});
    EXPECT_EQ(host.undos, 1);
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
    // Every kind, listed in its order, has a tool of its own: none falls back to the cursor.
    const std::string cursor = MakeTool(ToolKind::Cursor)->StatusText();
    for (std::size_t k = 0; k < std::size(kToolKinds); ++k) {
        EXPECT_EQ(static_cast<std::size_t>(kToolKinds[k]), k);
        if (kToolKinds[k] != ToolKind::Cursor) {
            EXPECT_NE(MakeTool(kToolKinds[k])->StatusText(), cursor);
        }
    }
}

}  // namespace
}  // namespace zra
