/*
 * Builds and drives the main tool window. It is a fixed panel holding an info box (size, colour
 * mode, frame count, frame and zoom selectors), a Tools and an Options tab, and the File, Special
 * and Extra menus. The constructor builds the info box, the pages and then the menus, sets the
 * file dialog filters, and ends with FormCreate. FormCreate empties the shared document and view
 * bitmap and loads the tool glyphs. Handlers read and write the editor's shared state and pass
 * drawing, zoom and timer work to editor_.Form2 and the colour table to editor_.Form3.
 */
#include "windows/fUnit1.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>

#include "platform/format.h"
#include "platform/qt/widgets.h"
#include "resources/pictures.h"
#include "platform/convert.h"
#include "sprite/color.h"
#include "sprite/zra_file.h"
#include "view/render.h"
#include "windows/editor.h"
#include "windows/fUnit2.h"
#include "windows/fUnit3.h"

namespace zra {

namespace {

// The panel's size: the info box takes the top 204 pixels and the tab pages the remaining 146 (350
// - 204).
constexpr int kClientWidth = 225;
constexpr int kClientHeight = 350;

// Widgets here are placed at absolute geometry inside their parent, with no layout.
QLabel* FixedLabel(QWidget* parent, const QRect& geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

// Icon-only button: the glyph is set later, in FormCreate.
SpeedButton* ToolButton(QWidget* parent, const QRect& geometry, const char* hint) {
    auto* b = new SpeedButton(parent);
    b->setGeometry(geometry);
    b->setToolTip(hint);
    return b;
}

SpeedButton* TextButton(QWidget* parent, const QRect& geometry, const char* caption) {
    auto* b = new SpeedButton(parent);
    b->setGeometry(geometry);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}


}  // namespace

// The Build steps need Panel1 to exist. FormCreate comes last because it sets glyphs on buttons
// that BuildPages creates.
TForm1::TForm1(Editor& editor) : editor_(editor) {
    setWindowTitle("Varnek's ZRA reader");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont serif("Serif");
    serif.setPixelSize(13);
    setFont(serif);

    Panel1 = new QWidget(this);
    Panel1->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(Panel1);
    BuildInfoBox();
    BuildPages();
    BuildMenus();

    OpenDialog1.defaultExtension = "zra";
    // Entries come in description|pattern pairs, four pairs in all; the first shows .zra and .buf
    // files together.
    OpenDialog1.filter = "*.zra (zra,buf)|*.zra; *.buf|*.bmp|*.bmp|*.txt|*.txt|*.*|*.*";
    SaveDialog1.defaultExtension = "zra";
    SaveDialog1.filter = "*.zra|*.zra|*.buf|*.buf|*.bmp|*.bmp|*.txt|*.txt|*.*|*.*";

    // With a fixed size constraint the window takes the central widget's fixed size and cannot be
    // resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(551, 35);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildInfoBox() {
    GroupBox1 = new QGroupBox("Info", Panel1);
    GroupBox1->setGeometry(0, 0, kClientWidth, 204);
    // Two lines of text (size, then colour mode), hence 40 pixels high with word wrap.
    Label1 = FixedLabel(GroupBox1, QRect(2, 16, kClientWidth - 4, 40), Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label2 = FixedLabel(GroupBox1, QRect(2, 56, kClientWidth - 4, 25), Qt::AlignLeft | Qt::AlignVCenter);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setGeometry(17, 95, 190, 24);
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->setGeometry(17, 135, 190, 24);
    // Editable but read-only, so that it can show zoom factors past the list ("Zoom 1:17").
    ComboBox2->setEditable(true);
    ComboBox2->lineEdit()->setReadOnly(true);
    // Item i holds zoom i + 1, which ComboBox2Click relies on.
    for (int z = 1; z <= 16; ++z) ComboBox2->addItem(QString("Zoom 1:%1").arg(z));
    // No zoom is shown and the box is off until a document exists.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEnabled(false);
    // Placed at the foot of the box: y = 204 - 37 - 2 = 165, so it ends at 202.
    Label3 = FixedLabel(GroupBox1, QRect(2, 204 - 37 - 2, kClientWidth - 4, 37), Qt::AlignHCenter | Qt::AlignTop);
    Label3->setWordWrap(true);

    // activated fires only when the user picks an item, not when the code sets the index.
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ComboBox1Click(); });
    connect(ComboBox2, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ComboBox2Click(); });
}

void TForm1::BuildPages() {
    PageControl1 = new QTabWidget(Panel1);
    // The pages sit right below the info box and fill the rest of the panel.
    PageControl1->setGeometry(0, 204, kClientWidth, kClientHeight - 204);
    PageControl1->setTabPosition(QTabWidget::South);
    TabSheet3 = new QWidget;
    TabSheet4 = new QWidget;
    PageControl1->addTab(TabSheet3, "Tools");
    PageControl1->addTab(TabSheet4, "Options");

    // Exclusive group: only one tool button is down at a time.
    ToolGroup = new QButtonGroup(this);
    ToolGroup->setExclusive(true);
    SpeedButton5 = ToolButton(TabSheet3, QRect(10, 5, 50, 40), "Cursor");
    SpeedButton6 = ToolButton(TabSheet3, QRect(84, 5, 50, 40), "Zoom");
    SpeedButton7 = ToolButton(TabSheet3, QRect(157, 5, 50, 40), "Eyedroper");
    SpeedButton9 = ToolButton(TabSheet3, QRect(10, 55, 50, 40), "Draw");
    SpeedButton8 = ToolButton(TabSheet3, QRect(84, 55, 50, 40), "View Color Table");
    // Every tool button runs the same handler, which only asks the view to update its cursor.
    for (SpeedButton* b : {SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton9}) {
        b->SetGroup(ToolGroup);
        connect(b, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    }
    // The zoom tool starts chosen.
    SpeedButton6->SetDown(true);
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });

    PaintBox3 = new PaintBox(TabSheet3);
    PaintBox3->setGeometry(160, 60, 40, 20);
    PaintBox3->setToolTip("Color of the pen");
    PaintBox3->setMouseTracking(false);
    PaintBox3->onPaint = [this](QPainter& painter) {
        // The pen index is masked to its low byte (0 to 255). The palette entry has red in bits
        // 0-7, green in 8-15 and blue in 16-23, so 0x0000FF paints pure red.
        const std::uint32_t c = editor_.state.document.palette[static_cast<std::size_t>(editor_.state.PenIndex & 0xFF)];
        painter.fillRect(PaintBox3->rect(), QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    };
    // A double-click on the swatch is handed to the colour table's own double-click handler.
    PaintBox3->onDoubleClick = [this] { PaintBox3DblClick(); };
    Label5 = FixedLabel(TabSheet3, QRect(152, 85, 65, 21), Qt::AlignHCenter | Qt::AlignVCenter);
    Label5->setText("Pen: 0");
    Label5->setToolTip("Color Index of the pen");

    CheckBox1 = new QCheckBox("Grid When Zoomed", TabSheet4);
    CheckBox1->setGeometry(14, 2, 163, 21);
    // The grid starts on; clicking the box only triggers a redraw of the view.
    CheckBox1->setChecked(true);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    SpeedButton10 = TextButton(TabSheet4, QRect(16, 24, 150, 25), "Gamma correction");
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    // The gamma value that SpeedButton10Click parses.
    Edit1 = new QLineEdit("1.0", TabSheet4);
    Edit1->setGeometry(176, 23, 41, 24);
    SpeedButton2 = TextButton(TabSheet4, QRect(16, 51, 150, 25), "Timer (go)");
    // The timer buttons start disabled.
    SpeedButton2->setEnabled(false);
    SpeedButton1 = TextButton(TabSheet4, QRect(16, 78, 150, 25), "Interval of Timer(ms)");
    SpeedButton1->setEnabled(false);
    // The playback interval in milliseconds, read by SpeedButton1Click.
    Edit2 = new QLineEdit("200", TabSheet4);
    Edit2->setGeometry(176, 77, 41, 24);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    // Switching tabs refreshes the pen label and its swatch.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
}

void TForm1::BuildMenus() {
    File1 = menuBar()->addMenu("File");
    Open1 = File1->addAction("Open ZRA");
    SaveZRA1 = File1->addAction("Save ZRA");
    NewZRA1 = File1->addAction("New ZRA");
    File1->addSeparator();
    ImportFramefromBMP1 = File1->addAction("Import Frame from BMP");
    ExtractFrameasBMP1 = File1->addAction("Extract Frame as BMP");
    ImportAllFrames1 = File1->addAction("Import All Frames");
    ExtractAllFrames1 = File1->addAction("Extract All Frames");
    // Runs each time the menu is about to open, before its items show.
    connect(File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(SaveZRA1, &QAction::triggered, this, [this] { SaveZRA1Click(); });
    connect(NewZRA1, &QAction::triggered, this, [this] { NewZRA1Click(); });
    connect(ImportFramefromBMP1, &QAction::triggered, this, [this] { ImportFramefromBMP1Click(); });
    connect(ExtractFrameasBMP1, &QAction::triggered, this, [this] { ExtractFrameasBMP1Click(); });
    connect(ImportAllFrames1, &QAction::triggered, this, [this] { ImportAllFrames1Click(); });
    connect(ExtractAllFrames1, &QAction::triggered, this, [this] { ExtractAllFrames1Click(); });

    Special1 = menuBar()->addMenu("Special");
    LoadAnimeRect1 = Special1->addAction("Load Anime Rect");
    ClearAnimeRect1 = Special1->addAction("Clear Anime Rect");
    // Clearing and saving rectangles start disabled.
    ClearAnimeRect1->setEnabled(false);
    SaveAnimeRect1 = Special1->addAction("Save Anime Rect");
    SaveAnimeRect1->setEnabled(false);
    Special1->addSeparator();
    HideSeqPanel1 = Special1->addAction("Hide Seq Panel");
    HideSeqPanel1->setCheckable(true);
    connect(Special1, &QMenu::aboutToShow, this, [this] { Special1Click(); });
    connect(LoadAnimeRect1, &QAction::triggered, this, [this] { LoadAnimeRect1Click(); });
    connect(ClearAnimeRect1, &QAction::triggered, this, [this] { ClearAnimeRect1Click(); });
    connect(SaveAnimeRect1, &QAction::triggered, this, [this] { SaveAnimeRect1Click(); });
    // Qt has already inverted the check mark when this runs; the handler inverts it itself.
    connect(HideSeqPanel1, &QAction::triggered, this, [this](bool checked) {
        // This undoes Qt's toggle so that the handler's own inversion applies it once. Unchecked:
        // Qt checks it (checked = true), this resets it to false, and the handler sets it back to
        // true.
        HideSeqPanel1->setChecked(!checked);
        HideSeqPanel1Click();
    });

    Extra1 = menuBar()->addMenu("Extra");
    ViewExtraInfo1 = Extra1->addAction("ViewExtra Info");
    // Both Extra items start disabled; Extra1Click runs before the menu opens.
    ViewExtraInfo1->setEnabled(false);
    SetExtraInfo1 = Extra1->addAction("Set Extra Info");
    SetExtraInfo1->setEnabled(false);
    connect(Extra1, &QMenu::aboutToShow, this, [this] { Extra1Click(); });
    connect(ViewExtraInfo1, &QAction::triggered, this, [this] { ViewExtraInfo1Click(); });
    connect(SetExtraInfo1, &QAction::triggered, this, [this] { SetExtraInfo1Click(); });
}

void TForm1::FormCreate() {
    EditorState& s = editor_.state;
    // A default header, no frames and an empty view bitmap: the window starts with no document.
    s.document.header = SpriteHeader{};
    s.document.frames = FrameBuffer{};
    s.ViewBitmap = Bitmap24{};
    SpeedButton5->SetGlyph(ToPixmap(ToolGlyph("CURBMP")));
    SpeedButton6->SetGlyph(ToPixmap(ToolGlyph("ZOMBMP")));
    SpeedButton7->SetGlyph(ToPixmap(ToolGlyph("EYEBMP")));
    SpeedButton8->SetGlyph(ToPixmap(ToolGlyph("CTBBMP")));
    SpeedButton9->SetGlyph(ToPixmap(ToolGlyph("PENBMP")));
}

void TForm1::UpdateDocumentInfo() {
    const SpriteDocument& d = editor_.state.document;
    Label1->setText(QString::fromStdString(
        StrPrintf("Width: %d, Height: %d\nColor Mode: %04X", d.header.width, d.header.height, unsigned{d.colorMode})));
    Label2->setText(QString("Frames: %1").arg(d.header.frameCount));
    ComboBox1->clear();
    // Items are numbered from 1 while indexes start at 0, so "Frame 1" is index 0, which
    // ComboBox1Click passes on as the frame. A frame count of 0 or less leaves the list empty.
    for (std::int32_t i = 1; i <= d.header.frameCount; ++i) ComboBox1->addItem(QString("Frame %1").arg(i));
}

void TForm1::UpdatePenLabel() {
    Label5->setText(QString("Pen: %1").arg(editor_.state.PenIndex));
    PaintBox3->update();
}

void TForm1::ComboBox1Click() {
    EditorState& s = editor_.state;
    const int index = ComboBox1->currentIndex();
    // Nothing is rendered while the preview shows or when no frame is selected.
    if (index < 0 || s.PreviewShown) return;
    editor_.Guarded([&] {
        // The frame is rendered before it becomes current. If rendering ends with an error, the
        // current frame stays as it was.
        editor_.Form2->RenderFrame(s.ViewBitmap, index, true);
        s.SetCurrentFrame(index);
    });
}

void TForm1::ComboBox2Click() {
    const int index = ComboBox2->currentIndex();
    if (index < 0) return;
    // Index 2 ("Zoom 1:3") sets zoom 3. The view is then drawn again at the new zoom.
    editor_.Form2->SetZoom(index + 1);
    editor_.Form2->RedrawView();
}

void TForm1::SpeedButton5Click() { editor_.Form2->UpdateViewCursor(); }

void TForm1::SpeedButton8Click() {
    TForm3& table = *editor_.Form3;
    // Shows the table, brings it to the front and gives it focus, whether it was hidden or only
    // covered.
    table.show();
    table.raise();
    table.activateWindow();
}

void TForm1::PaintBox3DblClick() { editor_.Form3->FormDblClick(); }

void TForm1::PageControl1Change() { UpdatePenLabel(); }

void TForm1::CheckBox1Click() { editor_.Form2->RedrawView(); }

void TForm1::HideSeqPanel1Click() {
    // The handler inverts the check itself. A checked item sets the sequence panel's width to 0,
    // and an unchecked one sets it to kSequencePanelWidth. The view is laid out again only while
    // it is visible.
    HideSeqPanel1->setChecked(!HideSeqPanel1->isChecked());
    editor_.Form2->SetSequencePanelWidth(HideSeqPanel1->isChecked() ? 0 : kSequencePanelWidth);
    if (editor_.Form2->isVisible()) editor_.Form2->FormResize();
}

void TForm1::SpeedButton10Click() {
    EditorState& s = editor_.state;
    if (s.PreviewShown) return;
    editor_.Guarded([&] {
        // Gamma is applied to the palette in place, using the colour mode. The current frame, if
        // one is selected, is then rendered again so the new palette shows.
        ApplyGamma(s.document.palette, StrToFloat(Edit1->text().toStdString()), s.document.colorMode);
        const int frame = ComboBox1->currentIndex();
        if (frame >= 0) editor_.Form2->RenderFrame(s.ViewBitmap, frame, true);
    });
}

void TForm1::SpeedButton1Click() {
    editor_.Guarded([&] { editor_.Form2->Timer1->SetInterval(StrToInt(Edit2->text().toStdString())); });
}

void TForm1::SpeedButton2Click() {
    WindowTimer& timer = *editor_.Form2->Timer1;
    // Toggles playback; the button's caption then names the next action.
    timer.SetEnabled(!timer.Enabled());
    if (timer.Enabled()) {
        SpeedButton2->setText("Timer (stop)");
        return;
    }
    SpeedButton2->setText("Timer (go)");
    // Setting the index does not run ComboBox1Click: nothing is rendered again.
    const std::int32_t frame = editor_.state.PlayFrame;
    if (frame >= 0 && frame < ComboBox1->count()) ComboBox1->setCurrentIndex(frame);
}

}  // namespace zra
