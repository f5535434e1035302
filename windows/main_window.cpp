/*
 * Builds the editor's fixed-size main window: an info box with the document summary, the frame and
 * zoom selectors and a readout; a Tools and Options tab pair; and the menu bar, before handing the
 * picture-tool buttons to PictureCommands. Most controls forward to the Editor or write the edit
 * session. The window listens to the session's notices and brings its title, tool buttons, grid
 * box, pen swatch, frame selector and play button into line, whoever changed them. The
 * subscription taken in the constructor is dropped in the destructor, so no notice reaches a
 * destroyed window.
 */
#include "windows/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>

#include "platform/format.h"
#include "qt/widgets.h"
#include "resources/pictures.h"
#include "sprite/color.h"
#include "sprite/zra_file.h"
#include "view/render.h"
#include "windows/editor.h"
#include "windows/palette_work.h"
#include "windows/fields.h"
#include "windows/picture_commands.h"

namespace zra {

namespace {

// Wide enough for every menu; the controls keep their designed places in the middle.
constexpr int kClientWidth = 300;
constexpr int kClientHeight = 350;
// Centres the 225-pixel-wide control layout in the client width: (300 - 225) / 2 = 37 by integer
// division, so the controls start 37 pixels in.
constexpr int kInset = (kClientWidth - 225) / 2;

// A label with fixed geometry and alignment; as with any Qt child, the parent widget owns it.
QLabel* FixedLabel(QWidget* parent, const QRect& geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

// An icon button whose tooltip is its only text; StartWithoutDocument gives the four tool buttons
// and the colour-table button their glyphs.
SpeedButton* ToolButton(QWidget* parent, const QRect& geometry, const char* hint) {
    auto* b = new SpeedButton(parent);
    b->setGeometry(geometry);
    b->setToolTip(hint);
    return b;
}

// Unlike ToolButton, this one shows its caption as text only.
SpeedButton* TextButton(QWidget* parent, const QRect& geometry, const char* caption) {
    auto* b = new SpeedButton(parent);
    b->setGeometry(geometry);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);  // raised, with a frame: it looks like the button it is
    return b;
}

}  // namespace

MainWindow::MainWindow(Editor& editor) : editor_(editor) {
    setWindowTitle("Varnek's ZRA reader");
    // Title bar, system menu, minimise and close, but no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A pixel size keeps the text the same number of pixels tall on any screen, matching the fixed
    // pixel geometry of the controls.
    QFont serif("Serif");
    serif.setPixelSize(13);
    setFont(serif);

    // Every control below is placed by absolute geometry inside this 300 by 350 area.
    ui_.clientArea = new QWidget(this);
    ui_.clientArea->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(ui_.clientArea);
    BuildInfoBox();
    BuildPages();
    BuildMenus();
    // ToolChanged asks PictureCommands for the button of any tool other than the four built here,
    // so it must exist before a tool notice arrives.
    picture_ = std::make_unique<PictureCommands>(editor_, *this);

    // The window takes the size of its client area plus the menu bar and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(551, 35);
    StartWithoutDocument();
    // The title's mark follows the history and the document.
    subscription_ = editor_.state.session.Subscribe([this](const Notice& notice) {
        if (notice.Has(Notice::kHistory) || notice.Has(Notice::kDocument)) UpdateTitles();
        if (notice.Has(Notice::kTool)) ToolChanged();
        if (notice.Has(Notice::kGrid)) GridToggled();
        if (notice.Has(Notice::kPen) || notice.Has(Notice::kPalette)) UpdatePenLabel();  // the swatch shows new colours
        if (notice.Has(Notice::kFrames)) FramesChanged();
        if (notice.Has(Notice::kCurrentFrame)) FollowCurrentFrame();
        if (notice.Has(Notice::kFrameStrip)) frameUi_.frameStrip->setChecked(editor_.state.session.FrameStripShown());
        if (notice.Has(Notice::kOnionSkin)) frameUi_.onionSkin->setChecked(editor_.state.session.Onion().shown);
        // The zero-clear box follows the session's selection only when the picture commands are
        // there to own it.
        if (notice.Has(Notice::kSelection) && picture_) {
            picture_->Ui().zeroClearCheck->setChecked(editor_.state.session.CurrentSelection().zeroClear);
        }
        if (notice.Has(Notice::kPlayback)) {
            UpdatePlayButton();
            // Stopping also moves the frame selector to the frame playback ended on; see
            // PlaybackStopped.
            if (!editor_.state.session.Playing()) PlaybackStopped();
        }
    });
}

// Without this, the session would go on calling a lambda that holds a destroyed window.
MainWindow::~MainWindow() { editor_.state.session.Unsubscribe(subscription_); }

void MainWindow::BuildInfoBox() {
    ui_.infoBox = new QGroupBox("Info", ui_.clientArea);
    ui_.infoBox->setGeometry(0, 0, kClientWidth, 204);
    ui_.documentSummary = FixedLabel(ui_.infoBox, QRect(2, 16, kClientWidth - 4, 40), Qt::AlignHCenter | Qt::AlignTop);
    ui_.documentSummary->setWordWrap(true);
    ui_.frameCount = FixedLabel(ui_.infoBox, QRect(2, 56, kClientWidth - 4, 25), Qt::AlignLeft | Qt::AlignVCenter);
    ui_.frameSelector = new QComboBox(ui_.infoBox);
    ui_.frameSelector->setGeometry(kInset + 17, 95, 190, 24);
    ui_.zoomSelector = new QComboBox(ui_.infoBox);
    ui_.zoomSelector->setGeometry(kInset + 17, 135, 190, 24);
    // Editable but read-only, so that it can show zoom factors past the list ("Zoom 1:17").
    ui_.zoomSelector->setEditable(true);
    // The field stays read-only so that KeyRouter does not treat the box as a text control, and
    // the window's keys still reach their commands while it has the focus.
    ui_.zoomSelector->lineEdit()->setReadOnly(true);
    for (int z = 1; z <= 16; ++z) ui_.zoomSelector->addItem(QString("Zoom 1:%1").arg(z));
    // No zoom is chosen until a document is loaded; EnableDocumentControls turns the box on, and
    // ShowZoom writes the factor into its text.
    ui_.zoomSelector->setCurrentIndex(-1);
    ui_.zoomSelector->setEnabled(false);
    ui_.readout =
        FixedLabel(ui_.infoBox, QRect(2, 204 - 37 - 2, kClientWidth - 4, 37), Qt::AlignHCenter | Qt::AlignTop);
    ui_.readout->setWordWrap(true);

    // activated fires only on a user's choice and not on setCurrentIndex, so FollowCurrentFrame
    // can move the selector without asking for the frame again.
    connect(ui_.frameSelector, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ShowSelectedFrame(); });
    connect(ui_.zoomSelector, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ApplySelectedZoom(); });
}

void MainWindow::BuildPages() {
    ui_.pages = new QTabWidget(ui_.clientArea);
    // The pages fill the rest of the client area under the info box: from y = 204 to 350, so 146
    // pixels high.
    ui_.pages->setGeometry(0, 204, kClientWidth, kClientHeight - 204);
    ui_.pages->setTabPosition(QTabWidget::South);
    ui_.toolsPage = new QWidget;
    ui_.optionsPage = new QWidget;
    ui_.pages->addTab(ui_.toolsPage, "Tools");
    ui_.pages->addTab(ui_.optionsPage, "Options");

    ui_.toolGroup = new QButtonGroup(this);
    ui_.toolGroup->setExclusive(true);
    ui_.cursorTool = ToolButton(ui_.toolsPage, QRect(kInset + 10, 5, 50, 40), "Cursor");
    ui_.zoomTool = ToolButton(ui_.toolsPage, QRect(kInset + 84, 5, 50, 40), "Zoom");
    ui_.eyedropperTool = ToolButton(ui_.toolsPage, QRect(kInset + 157, 5, 50, 40), "Eyedroper");
    ui_.penTool = ToolButton(ui_.toolsPage, QRect(kInset + 10, 55, 50, 40), "Draw");
    ui_.colorTableButton = ToolButton(ui_.toolsPage, QRect(kInset + 84, 55, 50, 40), "View Color Table");
    const std::pair<SpeedButton*, ToolKind> tools[] = {{ui_.cursorTool, ToolKind::Cursor},
                                                       {ui_.zoomTool, ToolKind::Zoom},
                                                       {ui_.eyedropperTool, ToolKind::Eyedropper},
                                                       {ui_.penTool, ToolKind::Pen}};
    for (const auto& [b, kind] : tools) {
        b->SetGroup(ui_.toolGroup);
        // kind = kind copies the tool into each lambda, so every button still sets its own tool
        // after the local array is gone.
        connect(b, &QToolButton::clicked, this, [this, kind = kind] { editor_.state.session.SetTool(kind); });
    }
    // The zoom button starts pressed; in the exclusive group, pressing another button releases it.
    ui_.zoomTool->SetDown(true);
    connect(ui_.colorTableButton, &QToolButton::clicked, this, [this] { ShowColorTable(); });

    ui_.penSwatch = new PaintBox(ui_.toolsPage);
    ui_.penSwatch->setGeometry(kInset + 160, 60, 40, 20);
    ui_.penSwatch->setToolTip("Color of the pen");
    ui_.penSwatch->setMouseTracking(false);
    ui_.penSwatch->onPaint = [this](QPainter& painter) {
        // The pen is masked to its low byte before it indexes the palette, so a pen of 300 reads
        // entry 44.
        const std::uint32_t c =
            editor_.state.document.palette[static_cast<std::size_t>(editor_.state.session.Pen() & 0xFF)];
        // The entry holds red in its low byte, then green, then blue: 0x336699 paints red 0x99,
        // green 0x66 and blue 0x33.
        painter.fillRect(ui_.penSwatch->rect(), QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    };
    ui_.penSwatch->onDoubleClick = [this] { EditPenColour(); };
    ui_.penLabel = FixedLabel(ui_.toolsPage, QRect(kInset + 152, 85, 65, 21), Qt::AlignHCenter | Qt::AlignVCenter);
    ui_.penLabel->setText("Pen: 0");
    ui_.penLabel->setToolTip("Color Index of the pen");

    ui_.gridCheck = new QCheckBox("Grid When Zoomed", ui_.optionsPage);
    ui_.gridCheck->setGeometry(kInset + 14, 2, 163, 21);
    ui_.gridCheck->setChecked(true);
    connect(ui_.gridCheck, &QCheckBox::toggled, this,
            [this](bool checked) { editor_.state.session.SetGridWanted(checked); });
    ui_.gammaButton = TextButton(ui_.optionsPage, QRect(kInset + 16, 24, 150, 25), "Gamma correction");
    connect(ui_.gammaButton, &QToolButton::clicked, this, [this] { ApplyGammaCorrection(); });
    ui_.gammaEdit = new QLineEdit("1.0", ui_.optionsPage);
    ui_.gammaEdit->setGeometry(kInset + 176, 23, 41, 24);
    ui_.playButton = TextButton(ui_.optionsPage, QRect(kInset + 16, 51, 150, 25), "Timer (go)");
    ui_.playButton->setEnabled(false);
    ui_.intervalButton = TextButton(ui_.optionsPage, QRect(kInset + 16, 78, 150, 25), "Interval of Timer(ms)");
    ui_.intervalButton->setEnabled(false);
    ui_.intervalEdit = new QLineEdit("200", ui_.optionsPage);
    ui_.intervalEdit->setGeometry(kInset + 176, 77, 41, 24);
    connect(ui_.playButton, &QToolButton::clicked, this, [this] { TogglePlayback(); });
    connect(ui_.intervalButton, &QToolButton::clicked, this, [this] { ApplyPlaybackInterval(); });
    // A changed interval takes effect on Return or when the field is left.
    connect(ui_.intervalEdit, &QLineEdit::editingFinished, this, [this] {
        // The check on the button skips the field before a document has enabled the playback
        // controls. Clearing the modified flag after each finish keeps Return followed by leaving
        // the field from applying the same interval twice.
        if (ui_.intervalButton->isEnabled() && ui_.intervalEdit->isModified()) ApplyPlaybackInterval();
        ui_.intervalEdit->setModified(false);
    });

    connect(ui_.pages, &QTabWidget::currentChanged, this, [this](int) { ToolPageChanged(); });
}

void MainWindow::BuildMenus() {
    ui_.fileMenu = menuBar()->addMenu("&File");
    ui_.openAction = ui_.fileMenu->addAction("&Open ZRA");
    ui_.openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ui_.saveAction = ui_.fileMenu->addAction("&Save ZRA");
    ui_.saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ui_.saveAsAction = ui_.fileMenu->addAction("Save ZRA &As...");
    ui_.saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ui_.newAction = ui_.fileMenu->addAction("&New ZRA");
    ui_.newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ui_.fileMenu->addSeparator();
    ui_.importFrameAction = ui_.fileMenu->addAction("&Import Frame from BMP");
    ui_.extractFrameAction = ui_.fileMenu->addAction("&Extract Frame as BMP");
    ui_.importAllAction = ui_.fileMenu->addAction("Import A&ll Frames");
    ui_.extractAllAction = ui_.fileMenu->addAction("Extract All F&rames");
    ui_.exportAnimationAction = ui_.fileMenu->addAction("Export Animation as &GIF...");
    ui_.fileMenu->addSeparator();
    ui_.quitAction = ui_.fileMenu->addAction("&Quit");
    ui_.quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The same way out as the window's close button, with the same question.
    connect(ui_.quitAction, &QAction::triggered, this, [this] { close(); });
    // The File, Special and Extra menus each refresh their items just before they open.
    connect(ui_.fileMenu, &QMenu::aboutToShow, this, [this] { UpdateFileMenu(); });
    connect(ui_.openAction, &QAction::triggered, this, [this] { OpenSprite(); });
    connect(ui_.saveAction, &QAction::triggered, this, [this] { SaveSprite(); });
    connect(ui_.saveAsAction, &QAction::triggered, this, [this] { SaveSpriteAs(); });
    connect(ui_.newAction, &QAction::triggered, this, [this] { NewSprite(); });
    connect(ui_.importFrameAction, &QAction::triggered, this, [this] { ImportFrame(); });
    connect(ui_.extractFrameAction, &QAction::triggered, this, [this] { ExtractFrame(); });
    connect(ui_.importAllAction, &QAction::triggered, this, [this] { ImportAllFrames(); });
    connect(ui_.extractAllAction, &QAction::triggered, this, [this] { ExtractAllFrames(); });
    connect(ui_.exportAnimationAction, &QAction::triggered, this, [this] { ExportAnimation(); });

    ui_.editMenu = menuBar()->addMenu("&Edit");
    ui_.undoAction = ui_.editMenu->addAction("&Undo");
    ui_.undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ui_.redoAction = ui_.editMenu->addAction("&Redo");
    ui_.redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(ui_.editMenu, &QMenu::aboutToShow, this, [this] {
        ui_.undoAction->setEnabled(editor_.state.history.CanUndo());
        ui_.redoAction->setEnabled(editor_.state.history.CanRedo());
    });
    // Greyed only while the menu shows: the keys must work after the history has changed.
    connect(ui_.editMenu, &QMenu::aboutToHide, this, [this] {
        // KeyRouter routes only the keys of enabled actions to their commands, so items left
        // greyed would also keep Ctrl+Z from the window while a list has the focus.
        ui_.undoAction->setEnabled(true);
        ui_.redoAction->setEnabled(true);
    });
    connect(ui_.undoAction, &QAction::triggered, this, [this] { editor_.StepHistory(true); });
    connect(ui_.redoAction, &QAction::triggered, this, [this] { editor_.StepHistory(false); });

    BuildViewAndHelpMenus();
    BuildFrameMenu();

    ui_.specialMenu = menuBar()->addMenu("&Special");
    ui_.loadRectanglesAction = ui_.specialMenu->addAction("&Load Anime Rect");
    ui_.clearRectanglesAction = ui_.specialMenu->addAction("&Clear Anime Rect");
    ui_.clearRectanglesAction->setEnabled(false);
    ui_.saveRectanglesAction = ui_.specialMenu->addAction("&Save Anime Rect");
    ui_.saveRectanglesAction->setEnabled(false);
    ui_.specialMenu->addSeparator();
    ui_.hidePanelAction = ui_.specialMenu->addAction("&Hide Seq Panel");
    ui_.hidePanelAction->setCheckable(true);
    connect(ui_.specialMenu, &QMenu::aboutToShow, this, [this] { UpdateSpecialMenu(); });
    connect(ui_.loadRectanglesAction, &QAction::triggered, this, [this] { LoadRectangles(); });
    connect(ui_.clearRectanglesAction, &QAction::triggered, this, [this] { ClearRectangles(); });
    connect(ui_.saveRectanglesAction, &QAction::triggered, this, [this] { SaveRectangles(); });
    // Qt has already inverted the check mark when this runs; the handler inverts it itself.
    connect(ui_.hidePanelAction, &QAction::triggered, this, [this](bool checked) {
        // Example: the item is unchecked and gets clicked. Qt checks it and passes checked = true,
        // and this line unchecks it again. ToggleSequencePanel then checks it and calls
        // ShowSequencePanel(false), which hides the panel. A call to ToggleSequencePanel from
        // elsewhere therefore behaves the same.
        ui_.hidePanelAction->setChecked(!checked);
        ToggleSequencePanel();
    });

    ui_.extraMenu = menuBar()->addMenu("E&xtra");
    ui_.viewExtraAction = ui_.extraMenu->addAction("&ViewExtra Info");
    ui_.viewExtraAction->setEnabled(false);
    ui_.setExtraAction = ui_.extraMenu->addAction("&Set Extra Info");
    ui_.setExtraAction->setEnabled(false);
    connect(ui_.extraMenu, &QMenu::aboutToShow, this, [this] { UpdateExtraMenu(); });
    connect(ui_.viewExtraAction, &QAction::triggered, this, [this] { ShowExtraInfo(); });
    connect(ui_.setExtraAction, &QAction::triggered, this, [this] { AskExtraInfo(); });

    ui_.helpMenu = menuBar()->addMenu("&Help");
    ui_.shortcutsAction = ui_.helpMenu->addAction("&Keyboard shortcuts");
    ui_.aboutAction = ui_.helpMenu->addAction("&About");
    connect(ui_.shortcutsAction, &QAction::triggered, this, [this] { ShowShortcuts(); });
    connect(ui_.aboutAction, &QAction::triggered, this, [this] { ShowAbout(); });
    // Last, so that it ends the Edit menu whatever else that menu holds.
    BuildPaletteMenu();
}

void MainWindow::StartWithoutDocument() {
    EditorState& s = editor_.state;
    // Only the document's header, frames and view bitmap are reset here, along with the button
    // glyphs; the palette and the session are left as they are.
    s.document.header = SpriteHeader{};
    s.document.frames = FrameBuffer{};
    s.viewBitmap = Bitmap24{};
    ui_.cursorTool->SetGlyph(ToPixmap(ToolGlyph("CURBMP")));
    ui_.zoomTool->SetGlyph(ToPixmap(ToolGlyph("ZOMBMP")));
    ui_.eyedropperTool->SetGlyph(ToPixmap(ToolGlyph("EYEBMP")));
    ui_.colorTableButton->SetGlyph(ToPixmap(ToolGlyph("CTBBMP")));
    ui_.penTool->SetGlyph(ToPixmap(ToolGlyph("PENBMP")));
}

ToolKind MainWindow::ActiveTool() const { return editor_.state.session.Tool(); }

bool MainWindow::GridWanted() const { return editor_.state.session.GridWanted(); }

int MainWindow::ChosenFrame() const {
    // -1 stands for no frame: with an empty document, the session's current frame is not reported.
    return editor_.state.document.header.frameCount > 0 ? editor_.state.session.CurrentFrame() : -1;
}

void MainWindow::FollowCurrentFrame() {
    // Playback changes the frame at every step; the selector takes the last one when it stops.
    if (editor_.state.session.Playing()) return;
    const std::int32_t frame = editor_.state.session.CurrentFrame();
    // A frame outside the selector's items leaves the selector untouched. setCurrentIndex does not
    // emit activated, so this does not ask the session to show the frame again.
    if (frame >= 0 && frame < ui_.frameSelector->count() && ui_.frameSelector->currentIndex() != frame) {
        ui_.frameSelector->setCurrentIndex(frame);
    }
}

// Only the edit text changes; currentIndex stays where it was.
void MainWindow::ShowZoom(std::int32_t factor) { ui_.zoomSelector->setEditText(QString("Zoom 1:%1").arg(factor)); }

void MainWindow::ShowReadout(const QString& text) { ui_.readout->setText(text); }

void MainWindow::UpdatePlayButton() {
    const EditSession& session = editor_.state.session;
    if (!session.Playing()) {
        ui_.playButton->setText("Timer (go)");
    } else {
        // A running playback with an interval of 0 or less is labelled paused, not running.
        ui_.playButton->setText(session.PlaybackInterval() > 0 ? "Timer (stop)" : "Timer (paused)");
    }
}

void MainWindow::PlaybackStopped() {
    // The selector, the pixel tools and the frame commands stay on the frame the view shows.
    const std::int32_t frame = editor_.state.session.PlayFrame();
    if (!editor_.state.session.Preview().shown && frame >= 0 && frame < ui_.frameSelector->count()) {
        ui_.frameSelector->setCurrentIndex(frame);
    }
}

void MainWindow::UpdateTitles() {
    const EditorState& s = editor_.state;
    const std::string name = s.DocumentName();
    QString title = "Varnek's ZRA reader";
    // Example: a changed document named walk.zra gives "walk.zra* — Varnek's ZRA reader"; with no
    // name, the plain title is kept.
    if (!name.empty()) title = QString::fromStdString(name) + (s.DocumentChanged() ? "*" : "") + " \u2014 " + title;
    setWindowTitle(title);
}

void MainWindow::ChooseFrame(std::int32_t frame) {
    // Out-of-range frames, and every frame when the document has none, are dropped here instead of
    // reaching the session.
    if (frame < 0 || frame >= editor_.state.document.header.frameCount) return;
    editor_.state.session.ShowFrame(frame);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Quit reaches this through close(), so both ways out go through MayDropDocument; ignoring the
    // event leaves the window open.
    if (MayDropDocument()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::UpdateDocumentInfo() {
    const SpriteDocument& d = editor_.state.document;
    ui_.documentSummary->setText(QString::fromStdString(
        StrPrintf("Width: %d, Height: %d\nColor Mode: %04X", d.header.width, d.header.height, unsigned{d.colorMode})));
    ui_.frameCount->setText(QString("Frames: %1").arg(d.header.frameCount));
    ui_.frameSelector->clear();
    // Items are labelled from 1, but item i - 1 stands for frame i, so the selector's index is the
    // zero-based frame that ShowSelectedFrame and FollowCurrentFrame use.
    for (std::int32_t i = 1; i <= d.header.frameCount; ++i) ui_.frameSelector->addItem(QString("Frame %1").arg(i));
}

void MainWindow::UpdatePenLabel() {
    ui_.penLabel->setText(QString("Pen: %1").arg(editor_.state.session.Pen()));
    ui_.penSwatch->update();
}

void MainWindow::ShowNewDocument() {
    UpdateDocumentInfo();
    UpdatePenLabel();
    EnableDocumentControls();
}

void MainWindow::EnableDocumentControls() {
    ui_.zoomSelector->setEnabled(true);
    ui_.intervalButton->setEnabled(true);
    ui_.playButton->setEnabled(true);
}

void MainWindow::ShowSelectedFrame() {
    const int index = ui_.frameSelector->currentIndex();
    if (index < 0) return;
    // The view draws the frame, leaving the composite preview for it.
    editor_.state.session.ShowFrame(index);
}

void MainWindow::ApplySelectedZoom() {
    const int index = ui_.zoomSelector->currentIndex();
    if (index < 0) return;
    // The picture keeps its middle in the middle of the view.
    editor_.ZoomKeepingCentre(index + 1);
}

void MainWindow::ToolChanged() {
    // The button follows the session, whoever chose the tool.
    const ToolKind tool = editor_.state.session.Tool();
    // Tools other than the four on the Tools page get their button from the picture commands; a
    // null button leaves the group as it is.
    SpeedButton* button = tool == ToolKind::Cursor       ? ui_.cursorTool
                          : tool == ToolKind::Zoom       ? ui_.zoomTool
                          : tool == ToolKind::Eyedropper ? ui_.eyedropperTool
                          : tool == ToolKind::Pen        ? ui_.penTool
                                                         : picture_->ButtonFor(tool);
    // Only a button that is not already down gets pressed.
    if (button != nullptr && !button->Down()) button->SetDown(true);
}

void MainWindow::ShowColorTable() { editor_.ShowColorTable(); }

void MainWindow::EditPenColour() { editor_.EditPenColour(); }

void MainWindow::ToolPageChanged() { UpdatePenLabel(); }

void MainWindow::GridToggled() {
    // When the box differs, setChecked emits toggled, which sends the session its own value back;
    // when the box matches, nothing is set.
    if (ui_.gridCheck->isChecked() != editor_.state.session.GridWanted()) {
        ui_.gridCheck->setChecked(editor_.state.session.GridWanted());
    }
}

void MainWindow::ToggleSequencePanel() {
    // After the flip, a checked item means hidden, so the panel is shown only when the item ends
    // up unchecked.
    ui_.hidePanelAction->setChecked(!ui_.hidePanelAction->isChecked());
    editor_.ShowSequencePanel(!ui_.hidePanelAction->isChecked());
}

void MainWindow::ApplyGammaCorrection() {
    EditorState& s = editor_.state;
    if (s.session.Preview().shown) return;
    editor_.Guarded([&] {
        // The palette is copied before the gamma field is read, so the history step and
        // TellNewCollisions both get the colours as they were.
        const Palette before = s.document.palette;
        const double gamma = RealIn(*ui_.gammaEdit, "Gamma correction");
        ApplyGamma(s.document.palette, gamma, s.document.colorMode);
        // Ctrl+Z now means the correction, not the box's text.
        setFocus(Qt::OtherFocusReason);
        // One step of the history, however many entries changed; the windows show the new colours.
        editor_.Record(PaletteCommand::Between(before, s.document.palette));
        editor_.paletteWork->TellNewCollisions(before);
    });
}

void MainWindow::ApplyPlaybackInterval() {
    editor_.Guarded(
        [&] { editor_.state.session.SetPlaybackInterval(IntegerIn(*ui_.intervalEdit, "Interval of Timer(ms)")); });
}

void MainWindow::TogglePlayback() {
    // The view plays as the session says; once stopped, the selector shows the frame shown last.
    EditSession& session = editor_.state.session;
    // Only the session's flag flips here; the button label and the frame selector follow through
    // the playback notice handled in the constructor.
    session.SetPlaying(!session.Playing());
}

}  // namespace zra
