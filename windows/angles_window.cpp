/*
 * A tool window plays the four angles of the session's preview action side by side. CurrentSource
 * takes a snapshot of the action, its angle sequences and rectangles, the sheet size, the frame
 * count and the palette. Refresh keeps that snapshot, cuts out and lays out the frames, and sizes
 * the window. Draw composes the present frame and enlarges it into zoomBitmap, which a PaintBox
 * inside a scroll area shows. A WindowTimer drives Tick, which refreshes when the snapshot no
 * longer matches and otherwise steps one frame. Session notices retime the timer and call Follow.
 */
#include "windows/angles_window.h"

#include <algorithm>
#include <exception>

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "qt/widgets.h"
#include "view/layout.h"
#include "view/render.h"
#include "windows/editor.h"
#include "windows/placement.h"

namespace zra {

namespace {

// The window's size whenever a message is shown, and its size before the first refresh.
constexpr int kMessageWidth = 440;
constexpr int kMessageHeight = 160;
// The lower bound of the window's width, also handed to PlaceBesideOthers.
constexpr int kMinWidth = 200;
// What the window leaves of the screen around itself, its frame included.
constexpr int kScreenMarginX = 40;
constexpr int kScreenMarginY = 60;

// "Play all angles", with " — name" while an action is shown.
QString Title(bool shown, const std::string& action) {
    QString title = "Play all angles";
    if (shown) title += QString(" %1 %2").arg(QChar(0x2014)).arg(QString::fromStdString(action));
    return title;
}

}  // namespace

AnglesWindow::AnglesWindow(Editor& editor) : editor_(editor) {
    setWindowTitle(Title(false, {}));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it
    resize(kMessageWidth, kMessageHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ui_.scrollArea = new QScrollArea(this);
    // The box keeps the zoomed bitmap's exact size, and the scroll area scrolls over it instead of
    // stretching it.
    ui_.scrollArea->setWidgetResizable(false);
    ui_.scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.pictureBox = new PaintBox(nullptr);
    ui_.pictureBox->SetBitmap(&zoomBitmap);
    ui_.pictureBox->resize(0, 0);
    ui_.pictureBox->onMouseDown = [this](Qt::MouseButton b, int x, int y) { PressedAt(b, x, y); };
    ui_.scrollArea->setWidget(ui_.pictureBox);
    layout->addWidget(ui_.scrollArea);
    ui_.message = new QLabel(this);
    ui_.message->setAlignment(Qt::AlignCenter);
    ui_.message->setWordWrap(true);
    ui_.message->setMargin(16);
    ui_.message->hide();
    layout->addWidget(ui_.message);

    // The 200 is only a starting interval: SyncInterval puts in the session's playback interval on
    // each Refresh and on playback notices.
    ui_.timer = new WindowTimer(this, 200);
    ui_.timer->onTimer = [this] { Tick(); };

    // Its own zoom keys, in place of the view's shared ones.
    const auto addZoomKey = [this](std::initializer_list<QKeySequence> keys, auto factor) {
        auto* action = new QAction(this);
        action->setShortcuts(QList<QKeySequence>(keys));
        // The step starts from zoom_, the zoom actually drawn, not from wantedZoom_. If the pixel
        // cap lowered 5 to 3, "+" asks for 4. SetZoom clamps the result.
        connect(action, &QAction::triggered, this, [this, factor] { SetZoom(factor(zoom_)); });
        addAction(action);
    };
    addZoomKey({Qt::Key_Plus, Qt::Key_Equal}, [](std::int32_t z) { return z + 1; });
    addZoomKey({Qt::Key_Minus}, [](std::int32_t z) { return z - 1; });
    addZoomKey({QKeySequence(Qt::CTRL | Qt::Key_0)}, [](std::int32_t) { return 1; });

    // The action chosen and the sequences it plays are followed as they change; the interval is
    // the view's playback's.
    subscription_ = editor_.state.session.Subscribe([this](const Notice& notice) {
        // A playback notice only retimes. Preview, sequence and document notices go through
        // Follow, which refreshes only a visible window whose snapshot differs.
        if (notice.Has(Notice::kPlayback)) SyncInterval();
        if (notice.Has(Notice::kPreview) || notice.Has(Notice::kSequences) || notice.Has(Notice::kDocument)) Follow();
    });
}

// Without this, the session could call the lambda that captured this after the window is gone.
AnglesWindow::~AnglesWindow() { editor_.state.session.Unsubscribe(subscription_); }

void AnglesWindow::Open() {
    // Showing refreshes; a window already shown is refreshed here.
    if (isVisible()) {
        Refresh();
    } else if (placed_) {
        show();
    } else {
        // Sized and placed before it shows, so that the window manager frames it there.
        opening_ = true;
        frame_ = 0;
        fitNext_ = true;
        Refresh();
        placed_ = true;
        PlaceBesideView();
        show();
        opening_ = false;
    }
    raise();
    activateWindow();
}

AnglesWindow::Source AnglesWindow::CurrentSource() const {
    const EditorState& s = editor_.state;
    const SequenceSet& set = s.sequences;
    Source src;
    const std::int32_t a = s.session.Preview().action;
    // The preview action counts only below both actionCount and kMaxActions. Otherwise src.action
    // stays -1. The name stays empty when actionNames is shorter, and a rectangle is filled only
    // for an angle with a sequence.
    if (a >= 0 && a < std::min(set.actionCount, kMaxActions)) {
        src.action = a;
        if (static_cast<std::size_t>(a) < set.actionNames.size()) src.name = set.actionNames[static_cast<std::size_t>(a)];
        for (std::int32_t k = 0; k < kAngles; ++k) {
            const std::int32_t n = AngleSequence(set, a, k);
            src.sequences[static_cast<std::size_t>(k)] = n;
            if (n >= 0) src.rects[static_cast<std::size_t>(k)] = set.sequences[static_cast<std::size_t>(n)];
        }
    }
    // These are taken even without an action, so a change of the sheet or palette also makes the
    // snapshot differ.
    src.width = s.document.header.width;
    src.height = s.document.header.height;
    src.frameCount = s.document.header.frameCount;
    src.palette = s.document.palette;
    return src;
}

void AnglesWindow::ShowMessage(const QString& text) {
    // With playable_ false, Draw, Tick's stepping and PressedAt all do nothing.
    playable_ = false;
    ui_.message->setText(text);
    ui_.scrollArea->hide();
    ui_.message->show();
}

void AnglesWindow::Refresh() {
    SyncInterval();
    FollowViewZoom();
    // Ticks go on with nothing to play too, so that the window follows what comes.
    ui_.timer->SetEnabled(isVisible() || opening_);
    const std::int32_t shownBefore = source_.action;
    source_ = CurrentSource();
    // Fitting happens on opening and when another action comes. A re-cut of the same action keeps
    // the zoom the user chose.
    const bool fit = fitNext_ || source_.action != shownBefore;
    fitNext_ = false;
    setWindowTitle(Title(source_.action >= 0, source_.name));
    if (source_.action < 0) {
        ShowMessage("No action is selected.\n\nSelect an action in the action list of the sequence panel, "
                    "then its four angles play here.");
        if (fit) SizeToContents();
        return;
    }
    const auto& sequences = source_.sequences;
    if (std::all_of(sequences.begin(), sequences.end(), [](std::int32_t n) { return n < 0; })) {
        ShowMessage(QString("The action \"%1\" has no angles.\n\nDrag sequences onto its angle boxes in the "
                            "sequence panel to play them here.")
                        .arg(QString::fromStdString(source_.name)));
        if (fit) SizeToContents();
        return;
    }
    const EditorState& s = editor_.state;
    // When cutting out or layout fails, the message is shown and the window keeps its present
    // size.
    if (!editor_.Guarded([&] {
            CutOutActionFrames(s.document, s.sequences, source_.action, angles_);
            layout_ = LayOutAngles(angles_);
        })) {
        ShowMessage("The frames of this action cannot be shown.");
        return;
    }
    playable_ = true;
    // A frame_ of -1 becomes 0, and AngleFrameAt wraps the value against the sheet's frame count.
    frame_ = AngleFrameAt(std::max(frame_, 0), s.document.header.frameCount);
    if (fit) wantedZoom_ = ScreenFitZoom();
    ui_.message->hide();
    ui_.scrollArea->show();
    Draw();
    if (fit) SizeToContents();
}

void AnglesWindow::FollowViewZoom() {
    const std::int32_t viewZoom = editor_.state.view.zoomFactor;
    // The view's zoom overrides only when it has changed, so the window's own zoom keys hold until
    // then. viewZoomSeen_ starts at 0, so the first call adopts the view's zoom.
    if (viewZoom == viewZoomSeen_) return;
    viewZoomSeen_ = viewZoom;
    wantedZoom_ = viewZoom;
}

std::int32_t AnglesWindow::ScreenFitZoom() const {
    const QRect screen = this->screen()->availableGeometry();
    const int frame = 2 * ui_.scrollArea->frameWidth();
    // The room is the screen less the margins and the scroll area's frame on both sides. Example:
    // a width of 1920 with a frame width of 2 leaves 1920 - 40 - 4 = 1876.
    const QSize room(screen.width() - kScreenMarginX - frame, screen.height() - kScreenMarginY - frame);
    return ZoomToFit(QSize(layout_.Width(), layout_.Height()), room, editor_.state.view.zoomFactor);
}

void AnglesWindow::SetZoom(std::int32_t factor) {
    // Only the wish is clamped here. Draw may still use less where the pixel cap requires it.
    wantedZoom_ = ClampZoom(factor);
    Draw();
    SizeToContents();
}

void AnglesWindow::SizeToContents() {
    const QRect screen = this->screen()->availableGeometry();
    QSize size(kMessageWidth, kMessageHeight);
    if (playable_) {
        const int frame = 2 * ui_.scrollArea->frameWidth();
        // Kept at least kMinWidth even on a very small screen.
        const int widest = std::max(screen.width() - kScreenMarginX, kMinWidth);
        const int width = zoomBitmap.width() + frame;
        // Narrowed by the screen, the picture gets a scroll bar below it.
        const int bar = width > widest ? ui_.scrollArea->horizontalScrollBar()->sizeHint().height() : 0;
        size = QSize(std::clamp(width, kMinWidth, widest),
                     std::min(zoomBitmap.height() + frame + bar, screen.height() - kScreenMarginY));
    }
    // An unchanged size neither resizes nor re-places the window.
    if (size == this->size()) return;
    // It is re-placed only if it was clear of the other windows before the resize. A window the
    // user deliberately put over another stays where it is.
    const bool coveredBefore = CoversAnotherWindow();
    resize(size);
    if (placed_ && isVisible() && !coveredBefore && (CoversAnotherWindow() || !screen.contains(frameGeometry()))) {
        PlaceBesideView();
    }
}

void AnglesWindow::PlaceBesideView() {
    editor_.PlaceBesideOthers(*this, kMinWidth);
}

bool AnglesWindow::CoversAnotherWindow() const {
    const QRect place = frameGeometry();
    for (const QWidget* w : editor_.WindowsBeside(*this)) {
        if (w->isVisible() && w->frameGeometry().intersects(place)) return true;
    }
    return false;
}

// The defaulted == compares every Source field, including the palette and the rectangles.
bool AnglesWindow::Stale() const { return isVisible() && !(CurrentSource() == source_); }

void AnglesWindow::Follow() {
    if (Stale()) Refresh();
}

void AnglesWindow::Tick() {
    FollowViewZoom();
    if (Stale()) {
        Refresh();  // shows the present step of what changed
        return;
    }
    if (!playable_) return;
    // The step is taken in 64 bits so that frame_ + 1 cannot overflow before AngleFrameAt wraps
    // it.
    frame_ = AngleFrameAt(std::int64_t{frame_} + 1, editor_.state.document.header.frameCount);
    Draw();
}

void AnglesWindow::SyncInterval() {
    const int interval = editor_.state.session.PlaybackInterval();
    // Setting it again would start the wait afresh at every tick.
    if (ui_.timer->Interval() != interval) ui_.timer->SetInterval(interval);
}

void AnglesWindow::Draw() {
    if (!playable_) return;
    const EditorState& s = editor_.state;
    const bool drawn = editor_.Guarded([&] {
        try {
            ComposeAllAngles(picture_, angles_, s.sequences, s.attachments, frame_, s.session.Preview().extendFactor);
            // zoom_ records the zoom really drawn, which PressedAt divides by.
            zoom_ = FittingZoom(picture_.width(), picture_.height(), wantedZoom_, kMaxAnglesZoomPixels);
            DrawZoomedView(picture_, {0, 0, picture_.width(), picture_.height()}, zoom_, false,
                           picture_.width() * zoom_, picture_.height() * zoom_, zoomBitmap);
        } catch (const std::exception&) {
            ui_.timer->SetEnabled(false);  // before the error box, so it is said once
            throw;
        }
    });
    // A failed draw leaves the picture box at its earlier size.
    if (!drawn) return;
    ui_.pictureBox->resize(zoomBitmap.width(), zoomBitmap.height());
    ui_.pictureBox->update();
}

void AnglesWindow::PressedAt(Qt::MouseButton button, int x, int y) {
    // Requiring zoom_ of at least 1 keeps the divisions below from dividing by zero.
    if (button != Qt::LeftButton || !playable_ || zoom_ < 1 || x < 0 || y < 0) return;
    if (y / zoom_ >= layout_.Height()) return;
    // The press is mapped back to 1:1 picture coordinates. Example: at zoom 3, x = 250 is column
    // 83, which AngleAtColumn turns into an angle or -1.
    const std::int32_t angle = AngleAtColumn(layout_, x / zoom_);
    if (angle < 0) return;
    // The click means the angle of the action shown, whatever the list selected since.
    editor_.Guarded([&] { editor_.PreviewActionAngle(source_.action, angle); });
}

void AnglesWindow::showEvent(QShowEvent* event) {
    // A spontaneous show, such as one from the window system, keeps the frame and zoom. Open
    // refreshes by itself while opening_ is set. Any other show starts again at frame 0 with a
    // fitted zoom.
    if (event->spontaneous() || opening_) return;
    frame_ = 0;
    fitNext_ = true;
    Refresh();
}

// Refresh turns the timer on again.
void AnglesWindow::hideEvent(QHideEvent*) { ui_.timer->SetEnabled(false); }

void AnglesWindow::changeEvent(QEvent* event) {
    // Back in the window: pixel edits, the zoom and the interval changed elsewhere show.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Refresh();
    QWidget::changeEvent(event);
}

}  // namespace zra
