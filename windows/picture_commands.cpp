/*
 * Builds the drawing tools' buttons and menu keys and the Edit menu's picture commands, then
 * routes each one to the editing layer's session functions. Each Edit command first checks
 * PixelsEditable. Copy puts the selection on the system clipboard both as an indexed picture and
 * as a true-colour picture, together with its place. Paste and PasteIntoFrames take a picture back
 * through ClipboardPiece, which maps it onto the document's palette. Transform and PasteIntoFrames
 * check their frame range with FrameRangeProblem before changing anything, and the dialogs built
 * in the constructor supply the ranges.
 */
#include "windows/picture_commands.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "editing/clipboard_piece.h"
#include "editing/selection_edit.h"
#include "qt/clipboard.h"
#include "platform/format.h"
#include "qt/widgets.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/picture_dialogs.h"

namespace zra {

namespace {

// Side of each square glyph in pixels; every shape below is drawn inside it.
constexpr int kGlyphSize = 16;

// The drawing tools' glyphs, drawn here: black strokes on a clear square.
QPixmap ToolGlyph(ToolKind kind) {
    QPixmap glyph(kGlyphSize, kGlyphSize);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(QPen(Qt::black, 2));
    // A tool not listed here gets a blank, transparent square.
    switch (kind) {
        case ToolKind::Line: p.drawLine(2, 14, 14, 2); break;
        case ToolKind::Rectangle: p.drawRect(2, 4, 12, 8); break;
        case ToolKind::FilledRectangle: p.fillRect(2, 4, 13, 9, Qt::black); break;
        case ToolKind::Fill: {
            // A tipped bucket and its drop.
            const QPoint bucket[] = {{2, 7}, {7, 2}, {13, 8}, {8, 13}};
            p.setBrush(Qt::gray);
            p.drawPolygon(bucket, 4);
            p.setBrush(Qt::black);
            p.drawEllipse(QPoint(13, 13), 2, 2);
            break;
        }
        case ToolKind::Marquee:
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawRect(1, 3, 13, 10);
            break;
        default: break;
    }
    return glyph;
}

}  // namespace

// The buttons must exist before the menus, because BuildMenus connects each tool action to its
// button's click.
PictureCommands::PictureCommands(Editor& editor, MainWindow& main) : editor_(editor), main_(main) {
    BuildToolButtons();
    BuildMenus();
    // The paste dialog offers no choices. The transform dialog lists five, in an order that
    // AskTransformFrames maps back to transforms.
    rangeDialog_ = std::make_unique<FrameRangeDialog>(&main_, "Paste into frames", QStringList{});
    transformDialog_ = std::make_unique<FrameRangeDialog>(
        &main_, "Flip or rotate frames",
        QStringList{"Flip horizontally", "Flip vertically", "Rotate 90\u00b0 clockwise", "Rotate 180\u00b0",
                    "Rotate 90\u00b0 counter-clockwise"});
    replaceDialog_ = std::make_unique<ReplaceColourDialog>(editor_);
}

PictureCommands::~PictureCommands() = default;

void PictureCommands::BuildToolButtons() {
    const MainWindow::Controls& m = main_.Ui();
    struct Button {
        SpeedButton** button;
        ToolKind kind;
        const char* hint;
    };
    // Each entry names the Controls field to fill, so the loop stores every new button into ui_.
    const Button buttons[] = {{&ui_.lineTool, ToolKind::Line, "Line (L)"},
                              {&ui_.rectangleTool, ToolKind::Rectangle, "Rectangle (U)"},
                              {&ui_.filledRectangleTool, ToolKind::FilledRectangle, "Filled rectangle (Shift+U)"},
                              {&ui_.fillTool, ToolKind::Fill, "Fill (G)"},
                              {&ui_.marqueeTool, ToolKind::Marquee, "Select (M)"}};
    // Buttons start at x 47 and step 28 (26 wide plus a 2-pixel gap). The fifth ends at 185, x
    // finishes at 187, and the checkbox then sits at 200.
    int x = 47;
    for (const Button& b : buttons) {
        auto* button = new SpeedButton(m.toolsPage);
        button->setGeometry(x, 96, 26, 21);
        button->setToolTip(b.hint);
        button->SetGlyph(ToolGlyph(b.kind));
        button->SetGroup(m.toolGroup);
        // The button only sets the session's tool. The View menu keys reach this same handler by
        // clicking the button.
        QObject::connect(button, &QToolButton::clicked, &main_,
                         [this, kind = b.kind] { editor_.state.session.SetTool(kind); });
        *b.button = button;
        x += 28;
    }
    ui_.zeroClearCheck = new QCheckBox("0 clear", m.toolsPage);
    ui_.zeroClearCheck->setGeometry(x + 13, 96, 80, 21);
    ui_.zeroClearCheck->setToolTip("Index 0 of a pasted or moved piece lets the frame show through");
    // toggled also fires when the box is checked from code, so setting it that way changes the
    // session as well.
    QObject::connect(ui_.zeroClearCheck, &QCheckBox::toggled, &main_,
                     [this](bool on) { SetZeroClear(editor_.state.session, on); });
}

void PictureCommands::BuildMenus() {
    const MainWindow::Controls& m = main_.Ui();
    // The drawing tools' keys after the pen's in the View menu.
    QMenu view;
    ui_.lineToolAction = AddMenuCommand(&view, "Straig&ht line", {Qt::Key_L});
    ui_.rectangleToolAction = AddMenuCommand(&view, "&Rectangle", {Qt::Key_U});
    ui_.filledRectangleToolAction = AddMenuCommand(&view, "Filled rectan&gle", {QKeySequence(Qt::SHIFT | Qt::Key_U)});
    ui_.fillToolAction = AddMenuCommand(&view, "Floo&d fill", {Qt::Key_G});
    ui_.marqueeToolAction = AddMenuCommand(&view, "&Marquee selection", {Qt::Key_M});
    const QList<QAction*> viewActions = m.viewMenu->actions();
    // indexOf gives -1 when the pen action is missing, which makes afterPen 0; afterPen equals the
    // size when the pen is last. In both cases before is null, and insertAction appends at the
    // menu's end.
    const qsizetype afterPen = viewActions.indexOf(m.penToolAction) + 1;
    QAction* before = afterPen > 0 && afterPen < viewActions.size() ? viewActions[afterPen] : nullptr;
    const std::pair<QAction*, SpeedButton*> tools[] = {{ui_.lineToolAction, ui_.lineTool},
                                                       {ui_.rectangleToolAction, ui_.rectangleTool},
                                                       {ui_.filledRectangleToolAction, ui_.filledRectangleTool},
                                                       {ui_.fillToolAction, ui_.fillTool},
                                                       {ui_.marqueeToolAction, ui_.marqueeTool}};
    for (const auto& [action, button] : tools) {
        view.removeAction(action);
        action->setParent(&main_);
        m.viewMenu->insertAction(before, action);
        // A menu key clicks the matching button, so the tool is chosen through the button's own
        // handler.
        QObject::connect(action, &QAction::triggered, button, [button = button] { button->click(); });
    }

    QMenu* edit = m.editMenu;
    edit->addSeparator();
    ui_.cutAction = AddMenuCommand(edit, "Cu&t", {QKeySequence(Qt::CTRL | Qt::Key_X)});
    ui_.copyAction = AddMenuCommand(edit, "&Copy", {QKeySequence(Qt::CTRL | Qt::Key_C)});
    ui_.pasteAction = AddMenuCommand(edit, "&Paste", {QKeySequence(Qt::CTRL | Qt::Key_V)});
    ui_.pasteIntoFramesAction = edit->addAction("Paste &into frames...");
    ui_.deleteAction = AddMenuCommand(edit, "&Delete", {Qt::Key_Delete});
    edit->addSeparator();
    ui_.selectAllAction = AddMenuCommand(edit, "&Select All", {QKeySequence(Qt::CTRL | Qt::Key_A)});
    ui_.deselectAction = AddMenuCommand(edit, "D&eselect", {QKeySequence(Qt::CTRL | Qt::Key_D)});
    edit->addSeparator();
    ui_.flipHorizontalAction = edit->addAction("Flip &horizontally");
    ui_.flipVerticalAction = edit->addAction("Flip &vertically");
    ui_.rotateClockwiseAction = edit->addAction("Rotate 90\u00b0 clock&wise");
    ui_.rotateCounterClockwiseAction = edit->addAction("Rotate 90\u00b0 c&ounter-clockwise");
    ui_.rotateHalfAction = edit->addAction("Rotate &180\u00b0");
    ui_.transformFramesAction = edit->addAction("Flip or rotate &frames...");
    edit->addSeparator();
    ui_.replaceColourAction = AddMenuCommand(edit, "Replace co&lour...", {QKeySequence(Qt::SHIFT | Qt::Key_R)});

    QObject::connect(ui_.cutAction, &QAction::triggered, &main_, [this] { Cut(); });
    QObject::connect(ui_.copyAction, &QAction::triggered, &main_, [this] { Copy(); });
    QObject::connect(ui_.pasteAction, &QAction::triggered, &main_, [this] { Paste(); });
    QObject::connect(ui_.pasteIntoFramesAction, &QAction::triggered, &main_, [this] { AskPasteIntoFrames(); });
    QObject::connect(ui_.deleteAction, &QAction::triggered, &main_, [this] { Delete(); });
    QObject::connect(ui_.selectAllAction, &QAction::triggered, &main_, [this] { SelectAll(); });
    QObject::connect(ui_.deselectAction, &QAction::triggered, &main_, [this] { Deselect(); });
    const std::pair<QAction*, PieceTransform> transforms[] = {
        {ui_.flipHorizontalAction, PieceTransform::FlipHorizontal},
        {ui_.flipVerticalAction, PieceTransform::FlipVertical},
        {ui_.rotateClockwiseAction, PieceTransform::RotateClockwise},
        {ui_.rotateCounterClockwiseAction, PieceTransform::RotateCounterClockwise},
        {ui_.rotateHalfAction, PieceTransform::RotateHalf}};
    // Each transform is captured by value, so every action keeps its own.
    for (const auto& [action, transform] : transforms) {
        QObject::connect(action, &QAction::triggered, &main_, [this, t = transform] { Transform(t); });
    }
    QObject::connect(ui_.transformFramesAction, &QAction::triggered, &main_, [this] { AskTransformFrames(); });
    QObject::connect(ui_.replaceColourAction, &QAction::triggered, &main_, [this] { AskReplaceColour(); });
}

SpeedButton* PictureCommands::ButtonFor(ToolKind tool) const {
    switch (tool) {
        case ToolKind::Line: return ui_.lineTool;
        case ToolKind::Rectangle: return ui_.rectangleTool;
        case ToolKind::FilledRectangle: return ui_.filledRectangleTool;
        case ToolKind::Fill: return ui_.fillTool;
        case ToolKind::Marquee: return ui_.marqueeTool;
        default: return nullptr;
    }
}

QList<QAction*> PictureCommands::ToolActions() const {
    return {ui_.lineToolAction, ui_.rectangleToolAction, ui_.filledRectangleToolAction, ui_.fillToolAction,
            ui_.marqueeToolAction};
}

QList<QAction*> PictureCommands::EditActions() const {
    return {ui_.cutAction,          ui_.copyAction,        ui_.pasteAction,          ui_.pasteIntoFramesAction,
            ui_.deleteAction,       ui_.selectAllAction,   ui_.deselectAction,       ui_.flipHorizontalAction,
            ui_.flipVerticalAction, ui_.rotateClockwiseAction, ui_.rotateCounterClockwiseAction,
            ui_.rotateHalfAction,   ui_.transformFramesAction, ui_.replaceColourAction};
}

// frameCount and width above zero stand for a document with pixels. FramesBusy must also be false,
// so every command returns without effect while it is true.
bool PictureCommands::PixelsEditable() const {
    const EditSession& session = editor_.state.session;
    return session.model.document.header.frameCount > 0 && session.model.document.header.width > 0 &&
           !session.FramesBusy();
}

void PictureCommands::SelectAll() {
    if (PixelsEditable()) zra::SelectAll(editor_.state.session);
}

void PictureCommands::Deselect() {
    if (PixelsEditable()) zra::Deselect(editor_.state.session);
}

bool PictureCommands::Copy() {
    if (!PixelsEditable()) return false;
    const EditSession& session = editor_.state.session;
    // An empty result means there is nothing to copy, and Cut relies on that false return.
    const auto piece = CopySelection(session, session.CurrentFrame());
    if (!piece) {
        editor_.ShowStatus("Nothing is selected");
        return false;
    }
    const Palette& palette = session.model.document.palette;
    // Both an indexed form and a true-colour form go out, along with the piece's place, so a paste
    // in this program can keep the indices and the position.
    PutPieceOnClipboard(*QGuiApplication::clipboard(), PieceAsIndexedPicture(*piece, palette),
                        PieceAsPicture(*piece, palette), piece->left, piece->top);
    editor_.ShowStatus(StrPrintf("Copied %d x %d pixels", piece->width, piece->height));
    return true;
}

bool PictureCommands::Cut() {
    // Cut reuses Copy's checks and its clipboard write. The selection is deleted only after a
    // successful copy, so Cut with nothing selected leaves the frame untouched.
    if (!Copy()) return false;
    EditSession& session = editor_.state.session;
    DeleteSelection(session, session.CurrentFrame());
    return true;
}

void PictureCommands::Delete() {
    if (!PixelsEditable()) return;
    EditSession& session = editor_.state.session;
    DeleteSelection(session, session.CurrentFrame());
}

std::optional<IndexPiece> PictureCommands::ClipboardPiece(std::string& status) {
    std::optional<IndexPiece> result;
    // result is set only at the end of the work. A failure partway, or an empty clipboard, leaves
    // it empty, and callers then paste nothing.
    editor_.Guarded([&] {
        const auto picture = TakePictureFromClipboard(*QGuiApplication::clipboard());
        if (!picture) {
            editor_.ShowStatus("The clipboard holds no picture");
            return;
        }
        const Palette& palette = editor_.state.document.palette;
        // An indexed picture keeps its indices. A true-colour one is matched against the palette,
        // and the status reports the pixels that did not match exactly.
        PastedPiece pasted = picture->indexed ? PieceFromIndexedPicture(picture->indices, palette)
                                              : PieceFromPicture(picture->colours, picture->transparent, palette);
        if (picture->placeKnown) {
            pasted.piece.left = picture->left;
            pasted.piece.top = picture->top;
        } else {
            // Where the user looks: the view's top-left corner.
            pasted.piece.left = editor_.state.view.scrollX;
            pasted.piece.top = editor_.state.view.scrollY;
        }
        // status is written only on success; callers do not read it otherwise.
        status = PasteStatus(pasted);
        result = std::move(pasted.piece);
    });
    return result;
}

void PictureCommands::Paste() {
    if (!PixelsEditable()) return;
    std::string status;
    auto piece = ClipboardPiece(status);
    if (!piece) return;
    EditSession& session = editor_.state.session;
    PasteFloating(session, session.CurrentFrame(), std::move(*piece));
    // After the marquee's own line, which the paste chose.
    editor_.ShowStatus(status);
}

void PictureCommands::PasteIntoFrames(FrameRange range) {
    if (!PixelsEditable()) return;
    EditSession& session = editor_.state.session;
    // The range is checked before the floating piece is taken, so a bad range leaves the floating
    // piece where it is.
    if (const std::string problem = FrameRangeProblem(session.model.document, range); !problem.empty()) {
        editor_.dialogs.Warn(problem);
        return;
    }
    std::optional<IndexPiece> piece;
    const Selection& now = session.CurrentSelection();
    // A floating piece with a non-empty hole, or no floating piece at all, falls back to the
    // clipboard's picture.
    if (now.floating && now.floating->hole.Empty()) {
        // A pasted piece goes into the frames as it floats, in the one step: it is not put down
        // on its own frame first.
        piece = *now.floating->piece;
        // The piece and its place are copied out before DropFloating runs.
        piece->left = now.floating->left;
        piece->top = now.floating->top;
        DropFloating(session);
    } else {
        std::string status;
        // The clipboard's paste status is dropped here; only the frame-range message is shown.
        piece = ClipboardPiece(status);
    }
    if (!piece) return;
    if (zra::PasteIntoFrames(session, *piece, piece->left, piece->top, range)) {
        // The count of inexact pixels is the Paste's to tell; a piece of this document has none.
        editor_.ShowStatus(StrPrintf("Pasted %d x %d pixels into frames %d to %d", piece->width, piece->height,
                                     range.first + 1, range.last + 1));
    } else {
        editor_.ShowStatus("Pasting changed nothing");
    }
}

void PictureCommands::AskPasteIntoFrames() {
    if (!PixelsEditable()) return;
    const EditSession& session = editor_.state.session;
    const std::int32_t count = session.model.document.header.frameCount;
    // The proposed range starts at the frame after the current one, clamped to the last frame. For
    // example, current 3 of 10 frames proposes 4 to 9; on the last frame it proposes that frame
    // alone.
    const std::int32_t next = std::min(session.CurrentFrame() + 1, count - 1);
    if (const auto range = rangeDialog_->Ask(count, {next, count - 1})) PasteIntoFrames(*range);
}

void PictureCommands::Transform(PieceTransform transform, std::optional<FrameRange> range) {
    if (!PixelsEditable()) return;
    EditSession& session = editor_.state.session;
    // With no range given, only the current frame is changed.
    const FrameRange frames = range.value_or(OneFrame(session.CurrentFrame()));
    if (const std::string problem = FrameRangeProblem(session.model.document, frames); !problem.empty()) {
        editor_.dialogs.Warn(problem);
        return;
    }
    TransformSelection(session, transform, frames);
}

void PictureCommands::AskTransformFrames() {
    if (!PixelsEditable()) return;
    const EditSession& session = editor_.state.session;
    const std::int32_t count = session.model.document.header.frameCount;
    // Unlike pasting, the proposed range here starts at the current frame itself.
    const auto range = transformDialog_->Ask(count, {session.CurrentFrame(), count - 1});
    if (!range) return;
    constexpr PieceTransform kChoices[] = {PieceTransform::FlipHorizontal, PieceTransform::FlipVertical,
                                           PieceTransform::RotateClockwise, PieceTransform::RotateHalf,
                                           PieceTransform::RotateCounterClockwise};
    // Choice indexes the dialog's list, and kChoices repeats that order, with the half turn fourth
    // and the counter-clockwise turn last. Clamping keeps any out-of-range choice inside the
    // table; for example, -1 becomes a horizontal flip.
    Transform(kChoices[std::clamp(transformDialog_->Choice(), 0, 4)], *range);
}

void PictureCommands::AskReplaceColour() {
    if (!PixelsEditable()) return;
    // The status line is set before the dialog opens.
    editor_.ShowStatus(kReplaceColourStatus);
    replaceDialog_->Open();
}

}  // namespace zra
