/*
 * Builds and runs the sequence panel beside the view. It has a row of three sequence thumbnails,
 * then three collapsible sections: one for editing sequence rectangles, one for sorting sequences
 * into actions by angle, and one for attaching weapon or shield points to cut-out frames. The
 * small widget classes here forward mouse, click and drag events to callbacks that TSequencePanel
 * fills with its handlers. The data lives in editor_.state.sequences; the panel keeps selection
 * and scroll indices and redraws its pictures from the document when they change. Action slots
 * store a sequence number plus one, so 0 marks an empty angle.
 */
#include "windows/fUnit2_panel.h"

#include <algorithm>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>

#include "platform/convert.h"
#include "sequence/overlay.h"
#include "windows/editor.h"
#include "windows/fUnit2.h"

namespace zra {

namespace {

// Dragged thumbnails carry their tag under this format, and angle images accept only drags that
// have it.
constexpr const char* kSequenceDragType = "application/x-zra-sequence-box";


// Slot k of action a; callers keep a within the table's rows and k within the angles.
std::int32_t& Slot(SequenceSet& set, std::int32_t a, int k) {
    return set.ActionTable[static_cast<std::size_t>(a)][static_cast<std::size_t>(k)];
}

}  // namespace

// Creates a captioned group box at a fixed position and size.
QGroupBox* Group(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(x, y, w, h);
    return box;
}

QGroupBox* PointPairBox(QWidget* parent, const QString& caption, int x, int y, QLineEdit** edits) {
    // The two edits sit side by side at x 6 and 72. They are written to edits[0] and edits[1], so
    // the caller passes the start of a pair.
    QGroupBox* box = Group(parent, caption, x, y, 140, 50);
    for (int i = 0; i < 2; ++i) {
        edits[i] = new QLineEdit(box);
        edits[i]->setGeometry(6 + 66 * i, 20, 62, 22);
    }
    return box;
}

SpeedButton* PanelButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    // A plain push button that cannot stay down.
    auto* button = new SpeedButton(parent);
    button->setText(caption);
    button->setCheckable(false);
    button->setAutoRaise(false);
    button->setGeometry(geometry);
    return button;
}

PanelImage::PanelImage(QWidget* parent, int tagValue, int width, int height) : PaintBox(parent), tag(tagValue) {
    // The picture sits at (2, 16) so it stays clear of the group box caption.
    picture.SetSize(width, height);
    SetBitmap(&picture);
    setGeometry(2, 16, width, height);
    onMouseDown = [this](Qt::MouseButton button, int x, int y) {
        pressed_ = button == Qt::LeftButton;
        pressedAt_ = QPoint(x, y);
    };
    onMouseMove = [this](Qt::MouseButtons buttons, int x, int y) {
        // A drag starts only with the left button held, on a draggable image, after moving at
        // least the platform's drag distance. pressed_ is cleared so the later release does not
        // count as a click. onStartDrag runs before exec, so targets asking onDragOver already see
        // the dragged sequence.
        if (!pressed_ || !draggable || !(buttons & Qt::LeftButton)) return;
        if ((QPoint(x, y) - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
        pressed_ = false;
        if (onStartDrag) onStartDrag();
        auto* data = new QMimeData;
        data->setData(kSequenceDragType, QByteArray::number(tag));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    };
    onMouseUp = [this](Qt::MouseButton button, int x, int y) {
        // A click is a left press and release that both happen inside the image, with no drag
        // started in between.
        const bool click = pressed_ && button == Qt::LeftButton && rect().contains(x, y);
        pressed_ = false;
        if (click && onClick) onClick();
    };
}

void PanelImage::dragEnterEvent(QDragEnterEvent* event) {
    // Images without an onDragOver callback refuse every drag.
    if (event->mimeData()->hasFormat(kSequenceDragType) && onDragOver && onDragOver()) event->acceptProposedAction();
}

void PanelImage::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(kSequenceDragType) && onDragOver && onDragOver()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void PanelImage::dropEvent(QDropEvent* event) {
    // Only drags from another PanelImage of this program are handled. The permission is checked
    // again at the drop.
    auto* source = dynamic_cast<PanelImage*>(event->source());
    if (!source || !onDrop || !onDragOver || !onDragOver()) return;
    event->acceptProposedAction();
    onDrop(*source);
}

UpDown::UpDown(QWidget* parent, int tagValue) : QWidget(parent), tag(tagValue) {
    Left = new QToolButton(this);
    Left->setArrowType(Qt::LeftArrow);
    Right = new QToolButton(this);
    Right->setArrowType(Qt::RightArrow);
    Left->setGeometry(0, 0, 14, 22);
    Right->setGeometry(14, 0, 14, 22);
    resize(28, 22);
    // The left arrow reports false and the right arrow reports true.
    QObject::connect(Left, &QToolButton::clicked, this, [this] {
        if (onClick) onClick(false);
    });
    QObject::connect(Right, &QToolButton::clicked, this, [this] {
        if (onClick) onClick(true);
    });
}

// The header spans the panel width. Its tag is the section number, starting at 1.
HeaderPanel::HeaderPanel(QWidget* parent, int tagValue, const QString& caption)
    : QLabel(caption, parent), tag(tagValue) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setGeometry(0, 0, kSequencePanelWidth, kSectionHeaderHeight);
    setCursor(Qt::PointingHandCursor);
}

void HeaderPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick) onClick();
}

// A single-column table with one selectable row. Edits made by double-click or the edit key reach
// ActionNameEdited through itemChanged.
ActionListView::ActionListView(QWidget* parent) : QTableWidget(0, 1, parent) {
    setHorizontalHeaderLabels({"Action Name"});
    setColumnWidth(0, 170);
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
}

void ActionListView::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first so the selection is already updated when ListView1MouseDown
    // reads it.
    QTableWidget::mousePressEvent(event);
    if (onMouseDown) onMouseDown(event->button(), event->pos().x(), event->pos().y());
}

TSequencePanel::TSequencePanel(Editor& editor, TForm2& form, QWidget* parent)
    : editor_(editor), form_(form), parent_(parent) {
    // The section tags follow build order: rectangles 1, actions 2, frames 3. Every picture is
    // drawn in its empty state before the sections are placed.
    BuildThumbnailRow(parent);
    BuildRectangleSection(parent);
    BuildActionSection(parent);
    BuildFrameSection(parent);
    for (Section& s : Sections) SetSectionState(s);
    ShowSequenceThumbnails();
    ShowSequenceEditor(-1);
    ShowActionAngles(0);
    ShowFrameStrip(-1);
    PlaceSections();
}

void TSequencePanel::BuildThumbnailRow(QWidget* parent) {
    Panel3 = new QFrame(parent);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    for (int k = 0; k < 3; ++k) {
        // The three thumbnails sit at x 2, 88 and 174. Thumbnail k shows sequence SequenceScroll +
        // k.
        QGroupBox* box = Group(Panel3, QString("Seq%1").arg(k + 1), 2 + 86 * k, 2, 84, 95);
        GroupBox6to8[static_cast<std::size_t>(k)] = box;
        auto* image = new PanelImage(box, k, 80, 75);
        image->onClick = [this, k] { editor_.Guarded([&] { Image1Click(k); }); };
        image->onStartDrag = [this, k] { Image1StartDrag(k); };
        thumbnails_[static_cast<std::size_t>(k)] = image;
    }
    Image1 = thumbnails_[0];
    Image2 = thumbnails_[1];
    Image3 = thumbnails_[2];
    UpDown1 = new UpDown(Panel3, 0);
    UpDown1->move(260, 40);
    UpDown1->onClick = [this](bool right) { UpDown1Click(UpDown1->tag, right); };
}

TSequencePanel::Section& TSequencePanel::AddSection(QWidget* parent, int openHeight, bool fillsRest,
                                                    const QString& caption) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::NoFrame);
    // The header tag is the section's one-based position in Sections, and Panel7Click uses it as
    // the section number.
    auto* header = new HeaderPanel(panel, static_cast<int>(Sections.size()) + 1, caption);
    header->onClick = [this, header] { editor_.Guarded([&] { Panel7Click(header->tag); }); };
    Sections.push_back({header, panel, openHeight, fillsRest});
    return Sections.back();
}

void TSequencePanel::BuildRectangleSection(QWidget* parent) {
    const Section& s = AddSection(parent, 170, false, "Add (Mod) Anime Seq Rectangle");
    Panel8 = s.panel;
    Panel9 = s.header;
    Panel8->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu2 = new QMenu(Panel8);
    SaveSeqDat1 = PopupMenu2->addAction("Save Seq Dat");
    QObject::connect(SaveSeqDat1, &QAction::triggered, Panel8, [this] { form_.SaveSeqDat1Click(); });
    QObject::connect(Panel8, &QWidget::customContextMenuRequested, Panel8,
                     [this](const QPoint& at) { PopupMenu2->popup(Panel8->mapToGlobal(at)); });

    Panel16 = new QLabel(Panel8);
    Panel16->setGeometry(0, 27, kSequencePanelWidth, 18);
    Panel16->setAlignment(Qt::AlignCenter);
    const char* captions[3] = {"up-left point (x, y)", "bottom-right point", "standing point"};
    QGroupBox** groups[3] = {&GroupBox11, &GroupBox12, &GroupBox13};
    // Two groups a row: three in one row would cut their captions.
    for (int g = 0; g < 3; ++g) {
        *groups[g] =
            PointPairBox(Panel8, captions[g], 2 + 144 * (g % 2), 46 + 54 * (g / 2), &Edits[std::size_t(2 * g)]);
    }
    CheckBox1 = new QCheckBox("Rotate", Panel8);
    CheckBox1->setGeometry(152, 104, 64, 20);
    CheckBox4 = new QCheckBox("Add", Panel8);
    CheckBox4->setGeometry(152, 126, 64, 20);
    SpeedButton1 = PanelButton(Panel8, "Ok", QRect(220, 110, 62, 26));
    QObject::connect(SpeedButton1, &QToolButton::clicked, Panel8, [this] { SpeedButton1Click(); });
}

void TSequencePanel::BuildActionSection(QWidget* parent) {
    const Section& s = AddSection(parent, 330, false, "Sort  Anime Seq into Actions");
    Panel5 = s.panel;
    Panel7 = s.header;
    ListView1 = new ActionListView(Panel5);
    ListView1->setGeometry(2, 28, 190, 140);
    ListView1->onMouseDown = [this](Qt::MouseButton b, int x, int y) { ListView1MouseDown(b, x, y); };
    QObject::connect(ListView1, &QTableWidget::itemChanged, ListView1,
                     [this](QTableWidgetItem* item) { ActionNameEdited(item); });
    PopupMenu1 = new QMenu(ListView1);
    BuildAttachmentMenu();
    MoveUp1 = PopupMenu1->addAction("Move Up");
    MoveDown1 = PopupMenu1->addAction("Move Down");
    QObject::connect(MoveUp1, &QAction::triggered, ListView1, [this] { MoveUp1Click(-1); });
    QObject::connect(MoveDown1, &QAction::triggered, ListView1, [this] { MoveUp1Click(1); });
    SpeedButton2 = PanelButton(Panel5, "Add", QRect(204, 28, 70, 26));
    QObject::connect(SpeedButton2, &QToolButton::clicked, Panel5, [this] { SpeedButton2Click(); });
    const char* captions[4] = {"Angel1", "Angle2", "Angle3", "Angle4"};
    for (int k = 0; k < 4; ++k) {
        // The angle boxes form a two-by-two grid, for example k 3 at x 110, y 250. Only these
        // images accept drops.
        QGroupBox* box = Group(Panel5, captions[k], 2 + 108 * (k % 2), 172 + 78 * (k / 2), 104, 75);
        auto* image = new PanelImage(box, k, 100, 55);
        image->setAcceptDrops(true);
        image->onClick = [this, k] { editor_.Guarded([&] { Image4Click(k); }); };
        image->onDragOver = [this] { return Image4DragOver(); };
        image->onDrop = [this, k](PanelImage& source) { Image4DragDrop(k, source); };
        AngleGroups[static_cast<std::size_t>(k)] = box;
        AngleImages[static_cast<std::size_t>(k)] = image;
    }
}

void TSequencePanel::BuildFrameSection(QWidget* parent) {
    const Section& s = AddSection(parent, 330, true, "Add Weapon or Shield");
    Panel10 = s.panel;
    Panel11 = s.header;
    const char* captions[3] = {"F1", "F2", "F3"};
    for (int k = 0; k < 3; ++k) {
        QGroupBox* box = Group(Panel10, captions[k], 2 + 86 * k, 28, 84, 95);
        FrameGroups[static_cast<std::size_t>(k)] = box;
        auto* image = new PanelImage(box, k, 80, 75);
        image->onClick = [this, k] { editor_.Guarded([&] { Image8Click(k); }); };
        FrameImages[static_cast<std::size_t>(k)] = image;
    }
    UpDown2 = new UpDown(Panel10, 1);
    UpDown2->move(260, 66);
    // UpDown2 has tag 1, so its arrows move FrameScroll rather than SequenceScroll.
    UpDown2->onClick = [this](bool right) { UpDown1Click(UpDown2->tag, right); };
    BuildAttachmentFields();
}

void TSequencePanel::PlaceSections() {
    const int width = parent_->width();
    const int bottom = form_.StatusBar1->y();
    Panel3->setGeometry(0, 0, width, kThumbnailRowHeight);
    int y = kThumbnailRowHeight;
    for (const Section& s : Sections) {
        int h = kSectionHeaderHeight;
        // A closed section gets header height only. An open fixed section gets openHeight. The
        // open last section fills the space down to the top of StatusBar1, but never less than a
        // header. With the rectangle section open, the action header starts 170 pixels below the
        // thumbnail row.
        if (s.open) h = s.fillsRest ? std::max(bottom - y, kSectionHeaderHeight) : s.openHeight;
        s.panel->setGeometry(0, y, width, h);
        s.header->resize(width, kSectionHeaderHeight);
        y += h;
    }
}

void TSequencePanel::SetSectionState(Section& section) {
    // An open section shows a sunken header in the light colour, and a closed one shows a raised
    // header in the button colour.
    section.header->setFrameShadow(section.open ? QFrame::Sunken : QFrame::Raised);
    QPalette palette = section.header->palette();
    const QPalette system = QApplication::palette();
    palette.setColor(QPalette::Window, system.color(section.open ? QPalette::Light : QPalette::Button));
    section.header->setPalette(palette);
}

bool TSequencePanel::SectionOpen(int tag) const {
    // Tags outside 1 to the section count count as closed.
    return tag >= 1 && tag <= static_cast<int>(Sections.size()) && Sections[static_cast<std::size_t>(tag - 1)].open;
}

void TSequencePanel::Panel7Click(int tag) {
    if (tag < 1 || tag > static_cast<int>(Sections.size())) return;
    // Clicking an open header closes it. Clicking a closed one opens it and closes the others.
    const bool open = !SectionOpen(tag);
    for (Section& s : Sections) s.open = false;
    Sections[static_cast<std::size_t>(tag - 1)].open = open;
    for (Section& s : Sections) SetSectionState(s);
    PlaceSections();
    // Thumbnails can be dragged only while the action section is open. Headers 1 and 3 refresh
    // their contents from SelectedSequence whether they open or close.
    for (PanelImage* image : thumbnails_) image->draggable = tag == 2 && open;
    if (tag == 1) ShowSequenceEditor(SelectedSequence);
    if (tag == 3) ShowSequenceFrames(SelectedSequence);
}

void TSequencePanel::DrawBox(PanelImage& image, QGroupBox& group, std::int32_t n, const QString& caption) {
    const EditorState& s = editor_.state;
    const bool drawn = DrawSequenceBox(s.document, s.sequences, n, image.picture);
    // The caption is shown only when DrawSequenceBox reports a drawing; otherwise the title is
    // blank.
    group.setTitle(drawn ? caption : QString());
    image.update();
}

void TSequencePanel::ShowSequenceThumbnails() {
    for (int k = 0; k < 3; ++k) {
        // With SequenceScroll 4, the row shows SEQ 4, 5 and 6.
        const std::int32_t n = SequenceScroll + k;
        DrawBox(*thumbnails_[static_cast<std::size_t>(k)], *GroupBox6to8[static_cast<std::size_t>(k)], n,
                QString("SEQ %1").arg(n));
    }
}

void TSequencePanel::UpDown1Click(int tag, bool right) {
    std::int32_t& scroll = tag == 0 ? SequenceScroll : FrameScroll;
    const std::int32_t count = tag == 0 ? editor_.state.sequences.SequenceCount : kSequenceFrames;
    const std::int32_t old = scroll;
    // The scroll stops when the last of the three visible items reaches the count. With 5
    // sequences the largest scroll is 2, showing 2 to 4. A count of 3 or less never scrolls right,
    // and an unchanged scroll skips the redraw.
    if (right && scroll + 3 < count) ++scroll;
    if (!right && scroll > 0) --scroll;
    if (scroll == old) return;
    if (tag == 0) {
        ShowSequenceThumbnails();
    } else {
        ShowFrameStrip(SelectedSequence);
    }
}

void TSequencePanel::Image1Click(int tag) {
    const std::int32_t n = SequenceScroll + tag;
    // A thumbnail past the last sequence selects -1, which puts the rectangle editor into add
    // mode.
    SelectedSequence = n < editor_.state.sequences.SequenceCount ? n : -1;
    if (SectionOpen(1)) ShowSequenceEditor(SelectedSequence);
    if (SectionOpen(3)) ShowSequenceFrames(SelectedSequence);
}

void TSequencePanel::ShowSequenceEditor(std::int32_t n) {
    const SequenceSet& set = editor_.state.sequences;
    // Only a sequence in use can be modified: Ok would refuse any other.
    const bool add = n < 0 || n >= set.SequenceCount;
    CheckBox4->setChecked(add);
    if (add) {
        Panel16->setText(QString("Add data of seq %1").arg(set.SequenceCount));
        CheckBox1->setChecked(false);
        for (QLineEdit* edit : Edits) edit->clear();
        return;
    }
    const SequenceRect& r = set.Sequences[static_cast<std::size_t>(n)];
    Panel16->setText(QString("Modify data of seq %1").arg(n));
    CheckBox1->setChecked((r.Flags & RotateFlag) != 0);
    const std::int32_t values[6] = {r.Left, r.Top, r.Right, r.Bottom, r.StandX, r.StandY};
    for (std::size_t i = 0; i < Edits.size(); ++i) Edits[i]->setText(QString::number(values[i]));
}

void TSequencePanel::SpeedButton1Click() {
    EditorState& s = editor_.state;
    SequenceSet& set = s.sequences;
    editor_.Guarded([&] {
        if (CheckBox4->isChecked()) {
            // One slot of the file's sixty is kept free.
            if (set.SequenceCount >= kMaxSequences - 1) return;
            // The new sequence takes index SequenceCount, and the count is raised before its
            // fields are read.
            SelectedSequence = set.SequenceCount++;
        } else if (SelectedSequence < 0 || SelectedSequence >= set.SequenceCount) {
            return;
        }
        SequenceRect& r = set.Sequences[static_cast<std::size_t>(SelectedSequence)];
        std::int32_t* fields[6] = {&r.Left, &r.Top, &r.Right, &r.Bottom, &r.StandX, &r.StandY};
        for (std::size_t i = 0; i < Edits.size(); ++i) *fields[i] = StrToInt(Edits[i]->text().toStdString());
        // Only the rotate bit changes; the other flags are kept.
        r.Flags = CheckBox1->isChecked() ? (r.Flags | RotateFlag) : (r.Flags & ~RotateFlag);
        // The scroll puts the edited sequence in the last thumbnail: sequence 7 gives scroll 5,
        // showing 5 to 7. Rectangles are drawn into ViewBitmap only when no composite preview is
        // shown.
        SequenceScroll = SelectedSequence > 2 ? SelectedSequence - 2 : 0;
        UpDown1->Position = SequenceScroll;
        ShowSequenceThumbnails();
        ShowSequenceEditor(SelectedSequence);
        if (s.PreviewShown) return;
        DrawSequenceRects(s.ViewBitmap, set, set.SequenceCount);
        form_.RedrawView();
    });
}

void TSequencePanel::ShowActionAngles(std::int32_t a) {
    SequenceSet& set = editor_.state.sequences;
    const bool row = a >= 0 && a < kMaxActions;
    // An action outside the table draws every angle empty. Subtracting one turns a stored 0 into
    // -1, which means empty.
    for (int k = 0; k < kAngles; ++k) DrawAngleBox(k, row ? Slot(set, a, k) - 1 : -1);
}

void TSequencePanel::DrawAngleBox(int k, std::int32_t n) {
    const QString angle = QString("ANG%1").arg(k + 1);
    PanelImage& image = *AngleImages[static_cast<std::size_t>(k)];
    QGroupBox& group = *AngleGroups[static_cast<std::size_t>(k)];
    DrawBox(image, group, n, QString("%1 - SEQ%2").arg(angle).arg(n));
    // When nothing was drawn, the group falls back to the plain angle caption.
    if (group.title().isEmpty()) group.setTitle(angle);
}

void TSequencePanel::ClearActionList() {
    // The blocker stops row removals from reaching ActionNameEdited.
    const QSignalBlocker quiet(ListView1);
    ListView1->setRowCount(0);
    ShowActionAngles(0);
}

void TSequencePanel::ShowActionList() {
    const SequenceSet& set = editor_.state.sequences;
    const QSignalBlocker quiet(ListView1);
    // Missing names show as empty rows. A selection past the last row is dropped, and the angles
    // of the selected action, or of row 0, are shown.
    const int rows = std::clamp(set.ActionCount, 0, kMaxActions);
    ListView1->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        const std::string name = i < set.actionNames.size() ? set.actionNames[i] : std::string();
        ListView1->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(name)));
    }
    if (SelectedAction >= rows) SelectedAction = -1;
    if (SelectedAction >= 0) ListView1->selectRow(SelectedAction);
    ShowActionAngles(std::max(SelectedAction, 0));
}

void TSequencePanel::SpeedButton2Click() {
    SequenceSet& set = editor_.state.sequences;
    if (set.ActionCount >= kMaxActions) {
        editor_.dialogs.Message("There can be at most 10 actions");
        return;
    }
    const std::int32_t a = set.ActionCount;
    const std::string name =
        a < static_cast<std::int32_t>(ActionNames.size()) ? std::string(ActionNames[static_cast<std::size_t>(a)])
                                                          : "action " + std::to_string(a);
    // The row's angle slots start empty. actionNames is resized to a first, so the new name lands
    // at index a whether the vector was shorter or longer.
    set.ActionTable[static_cast<std::size_t>(a)] = {};
    set.actionNames.resize(static_cast<std::size_t>(a));
    set.actionNames.push_back(name);
    ++set.ActionCount;
    const QSignalBlocker quiet(ListView1);
    ListView1->setRowCount(set.ActionCount);
    ListView1->setItem(a, 0, new QTableWidgetItem(QString::fromStdString(name)));
}

void TSequencePanel::ActionNameEdited(QTableWidgetItem* item) {
    std::vector<std::string>& names = editor_.state.sequences.actionNames;
    const int row = item->row();
    // Edits on rows without a stored name slot are ignored.
    if (row < 0 || row >= static_cast<int>(names.size())) return;
    names[static_cast<std::size_t>(row)] = item->text().toStdString();
}

void TSequencePanel::ListView1MouseDown(Qt::MouseButton button, int x, int y) {
    const QList<QTableWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) return;
    SelectedAction = selected.front()->row();
    ShowActionAngles(SelectedAction);
    // The right button opens the action menu at the click point, after the selection has been
    // taken.
    if (button == Qt::RightButton) PopupMenu1->popup(ListView1->viewport()->mapToGlobal(QPoint(x, y)));
}

void TSequencePanel::MoveUp1Click(int tag) {
    const QList<QTableWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) return;
    SequenceSet& set = editor_.state.sequences;
    const int i = selected.front()->row();
    // A tag of -1 moves the row up and +1 moves it down. Moving row 2 down swaps the angle rows,
    // names and items of rows 2 and 3, then selects row 3. Names swap only when both rows have
    // one.
    const int j = i + tag;
    if (j < 0 || j >= set.ActionCount || j >= kMaxActions || i >= kMaxActions) return;
    std::swap(set.ActionTable[static_cast<std::size_t>(i)], set.ActionTable[static_cast<std::size_t>(j)]);
    if (std::max(i, j) < static_cast<int>(set.actionNames.size()))
        std::swap(set.actionNames[static_cast<std::size_t>(i)], set.actionNames[static_cast<std::size_t>(j)]);
    const QSignalBlocker quiet(ListView1);
    QTableWidgetItem* a = ListView1->takeItem(i, 0);
    QTableWidgetItem* b = ListView1->takeItem(j, 0);
    ListView1->setItem(i, 0, b);
    ListView1->setItem(j, 0, a);
    ListView1->clearSelection();
    ListView1->selectRow(j);
    SelectedAction = j;
}

// The dragged sequence becomes the selection, so Image4DragOver and the drop act on it.
void TSequencePanel::Image1StartDrag(int tag) { SelectedSequence = tag + SequenceScroll; }

bool TSequencePanel::Image4DragOver() const {
    // A drop is allowed when an action is selected and the dragged sequence is in use.
    return SelectedAction >= 0 && SelectedSequence >= 0 && SelectedSequence < editor_.state.sequences.SequenceCount;
}

void TSequencePanel::Image4DragDrop(int targetTag, PanelImage&) {
    if (!Image4DragOver() || SelectedAction >= kMaxActions || targetTag < 0 || targetTag >= kAngles) return;
    // The slot stores the sequence number plus one, so sequence 0 is stored as 1.
    Slot(editor_.state.sequences, SelectedAction, targetTag) = SelectedSequence + 1;
    DrawAngleBox(targetTag, SelectedSequence);
}

void TSequencePanel::Image4Click(int tag) {
    SequenceSet& set = editor_.state.sequences;
    if (set.ActionCount <= 0 || SelectedAction < 0 || SelectedAction >= kMaxActions) return;
    if (tag < 0 || tag >= kAngles) return;
    // An empty slot gives -1. Image8Click(0) then composites the first picture of the strip, which
    // is frame FrameScroll.
    SelectedSequence = Slot(set, SelectedAction, tag) - 1;
    ShowSequenceFrames(SelectedSequence);
    Image8Click(0);
}

std::int32_t TSequencePanel::CutOutFrames(std::int32_t n) {
    const EditorState& s = editor_.state;
    // Slots beyond the sequences in use hold stale values: they are not cut out.
    const SequenceRect* seq = InUse(n);
    // Returns n when the frames were cut out and -1 otherwise. A shown preview is recomposed from
    // the new frames.
    if (!seq) return -1;
    CutOutSequenceFrames(s.document, *seq, SequenceFrames);
    if (s.PreviewShown) form_.ShowCompositeFrame(SelectedFrame);
    return n;
}

void TSequencePanel::ShowSequenceFrames(std::int32_t n) {
    n = CutOutFrames(n);
    // The attachment panel follows SelectedSequence and SelectedFrame, not n.
    UpdateAttachmentPanel(SelectedSequence, SelectedFrame);
    ShowFrameStrip(n);
}

void TSequencePanel::RefreshPreview() { ShowFrameStrip(CutOutFrames(SelectedSequence)); }

void TSequencePanel::ShowFrameStrip(std::int32_t n) {
    for (int k = 0; k < 3; ++k) {
        const std::int32_t f = FrameScroll + k;
        PanelImage& image = *FrameImages[static_cast<std::size_t>(k)];
        QGroupBox& group = *FrameGroups[static_cast<std::size_t>(k)];
        // Picture k shows frame FrameScroll + k. A negative n blanks the pictures and their
        // titles.
        if (n >= 0) {
            DrawStretched(SequenceFrames[static_cast<std::size_t>(f)], image.picture);
            group.setTitle(QString("F %1").arg(f));
        } else {
            DrawStretched(Bitmap24{}, image.picture);
            group.setTitle(QString());
        }
        image.update();
    }
}

void TSequencePanel::ResetSequencePanel() {
    EditorState& s = editor_.state;
    s.PreviewShown = false;
    // Clears the selections, sequence data and scroll positions, then redraws every part of the
    // panel in its empty state and puts both arrow controls back to 0.
    SelectedSequence = SelectedAction = SelectedFrame = -1;
    ClearSequenceSet(s.sequences);
    SequenceScroll = FrameScroll = 0;
    ShowSequenceThumbnails();
    ClearActionList();
    ShowSequenceEditor(-1);
    ShowSequenceFrames(-1);
    UpDown1->Position = 0;
    UpDown2->Position = 0;
}

}  // namespace zra
