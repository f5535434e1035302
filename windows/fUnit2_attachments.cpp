// The weapon and shield section of the sequence panel, its file commands and "Extend weapon".
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>

#include "platform/convert.h"
#include "platform/format.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit2_panel.h"

namespace zra {

namespace {

// Both tables are indexed by tag 0 to 3. Even tags are weapon commands and odd tags are shield
// commands; tags 2 and 3 repeat the command for every action.
constexpr const char* kLoadTitles[4] = {"Load Weapon", "Load Shield", "Load All Weapon", "Load All Shield"};
constexpr const char* kSaveTitles[4] = {"Save Weapon", "Save Shield", "Save All Weapon", "Save All Shield"};

// Tags 0 and 2 give Weapon; tags 1 and 3 give Shield.
AttachmentKind KindOfTag(int tag) { return tag % 2 == 0 ? AttachmentKind::Weapon : AttachmentKind::Shield; }

const char* YesNo(bool flag) { return flag ? "Y" : "N"; }

}  // namespace

void TSequencePanel::BuildAttachmentMenu() {
    QAction** loads[4] = {&LoadWeapon1, &LoadShield1, &LoadAllWeapon1, &LoadAllShield1};
    QAction** saves[4] = {&SaveWeapon1, &SaveShield1, &SaveAllWeapon1, &SaveAllShield1};
    // Each item carries its tag and passes it to the shared handler. The load items come first and
    // the save items second, each group followed by a separator.
    for (int tag = 0; tag < 4; ++tag) {
        QAction* item = *loads[tag] = PopupMenu1->addAction(kLoadTitles[tag]);
        item->setData(tag);
        QObject::connect(item, &QAction::triggered, ListView1, [this, tag] { LoadWeapon1Click(tag); });
    }
    PopupMenu1->addSeparator();
    for (int tag = 0; tag < 4; ++tag) {
        QAction* item = *saves[tag] = PopupMenu1->addAction(kSaveTitles[tag]);
        item->setData(tag);
        QObject::connect(item, &QAction::triggered, ListView1, [this, tag] { SaveWeapon1Click(tag); });
    }
    PopupMenu1->addSeparator();
}

void TSequencePanel::BuildAttachmentFields() {
    Panel21 = new QLabel("add / mod", Panel10);
    Panel21->setGeometry(0, 126, kSequencePanelWidth, 18);
    Panel21->setAlignment(Qt::AlignCenter);
    const char* captions[4] = {"a1 (x, y)", "a2 (x, y)", "b1 (x, y)", "b2 (x, y)"};
    // The four groups form a two-by-two grid; for example, g 3 sits at x 146 and y 200. Group g
    // owns PointEdits 2g and 2g+1. A weapon uses the first four edits, and a shield uses all
    // eight.
    for (int g = 0; g < 4; ++g) {
        PointGroups[std::size_t(g)] =
            PointPairBox(Panel10, captions[g], 2 + 144 * (g % 2), 146 + 54 * (g / 2), &PointEdits[std::size_t(2 * g)]);
    }
    CheckBox2 = new QCheckBox("draw item first", Panel10);
    CheckBox2->setGeometry(6, 256, 120, 20);
    CheckBox3 = new QCheckBox("weapon", Panel10);
    CheckBox3->setGeometry(130, 256, 80, 20);
    QObject::connect(CheckBox3, &QCheckBox::clicked, Panel10, [this] { CheckBox3Click(); });
    SpeedButton3 = PanelButton(Panel10, "OK", QRect(220, 253, 62, 26));
    QObject::connect(SpeedButton3, &QToolButton::clicked, Panel10, [this] { SpeedButton3Click(); });
    CheckBox5 = new QCheckBox("Extend weapon", Panel10);
    CheckBox5->setGeometry(6, 284, 120, 20);
    QObject::connect(CheckBox5, &QCheckBox::clicked, Panel10, [this] { CheckBox5Click(); });
    Edit15 = new QLineEdit("2", Panel10);
    Edit15->setGeometry(130, 283, 50, 22);
}

SequenceRect* TSequencePanel::InUse(std::int32_t n) const {
    SequenceSet& set = editor_.state.sequences;
    // Returns null for a negative index, for an index at or past SequenceCount, and for one past
    // the array size.
    if (n < 0 || n >= set.SequenceCount || n >= kMaxSequences) return nullptr;
    return &set.Sequences[static_cast<std::size_t>(n)];
}

void TSequencePanel::Image8Click(int tag) {
    if (!SequenceInUse(SelectedSequence)) return;
    editor_.state.PreviewShown = true;
    // The tag is a position in the three-picture strip, offset by FrameScroll. With FrameScroll 4,
    // tag 1 selects frame 5. PreviewShown is set before the composite is drawn.
    SelectedFrame = tag + FrameScroll;
    form_.ShowCompositeFrame(SelectedFrame);
    UpdateAttachmentPanel(SelectedSequence, SelectedFrame);
}

void TSequencePanel::UpdateAttachmentPanel(std::int32_t seq, std::int32_t frame) {
    const SequenceRect* rect = InUse(seq);
    // The label is emptied for an unused sequence or for a frame outside 0 to kAttachmentFrames -
    // 1.
    if (!rect || frame < 0 || frame >= kAttachmentFrames) {
        Panel21->setText(QString());
        return;
    }
    const std::uint32_t flags = rect->Flags;
    const bool weapon = (flags & WeaponFlag) != 0;
    const bool shield = (flags & ShieldFlag) != 0;
    Panel21->setText(QString::fromStdString(
        StrPrintf("F %d of Seq %d | W/%s S/%s", frame, seq, YesNo(weapon), YesNo(shield))));
    // When both flags are set, the shield points are shown.
    const AttachmentKind kind = shield   ? AttachmentKind::Shield
                                : weapon ? AttachmentKind::Weapon
                                         : AttachmentKind::None;
    ShowAttachmentFields(seq, frame, kind);
}

void TSequencePanel::ShowAttachmentFields(std::int32_t seq, std::int32_t frame, AttachmentKind kind) {
    // All eight edits are cleared first, so a weapon leaves edits 4 to 7 blank.
    for (QLineEdit* edit : PointEdits) edit->clear();
    // A change made here is not the user's: the box's handler runs only for clicks.
    CheckBox3->setChecked(kind == AttachmentKind::Weapon);
    if (!SequenceInUse(seq) || frame < 0 || frame >= kAttachmentFrames) kind = AttachmentKind::None;
    const AttachmentTables& t = editor_.state.attachments;
    const std::size_t i = static_cast<std::size_t>(seq);
    const std::size_t f = static_cast<std::size_t>(frame);
    std::vector<std::int32_t> values;
    // The default of 1 leaves "draw item first" unchecked when nothing is stored. A stored 0 means
    // the box is checked.
    std::int32_t drawAfter = 1;
    if (kind == AttachmentKind::Weapon) {
        const WeaponPoints& w = t.weapons[i][f];
        values = {w.A1X, w.A1Y, w.A2X, w.A2Y};
        drawAfter = w.DrawAfter;
    } else if (kind == AttachmentKind::Shield) {
        const ShieldPoints& p = t.shields[i][f];
        values = {p.A1X, p.A1Y, p.A2X, p.A2Y, p.B1X, p.B1Y, p.B2X, p.B2Y};
        drawAfter = p.DrawAfter;
    }
    for (std::size_t k = 0; k < values.size(); ++k) PointEdits[k]->setText(QString::number(values[k]));
    CheckBox2->setChecked(drawAfter == 0);
}

void TSequencePanel::CheckBox3Click() {
    const bool weaponChosen = CheckBox3->isChecked();
    AttachmentKind kind = AttachmentKind::None;
    // After a user click, the stored points of the chosen kind appear only if the sequence carries
    // that flag; otherwise the fields are empty.
    if (const SequenceRect* rect = InUse(SelectedSequence)) {
        if (weaponChosen && (rect->Flags & WeaponFlag)) kind = AttachmentKind::Weapon;
        if (!weaponChosen && (rect->Flags & ShieldFlag)) kind = AttachmentKind::Shield;
    }
    ShowAttachmentFields(SelectedSequence, SelectedFrame, kind);
    // ShowAttachmentFields sets the box from the kind it shows. This line restores the user's
    // choice, for example weapon chosen with no weapon stored.
    CheckBox3->setChecked(weaponChosen);
}

void TSequencePanel::SpeedButton3Click() {
    SequenceRect* seq = InUse(SelectedSequence);
    if (!seq || SelectedFrame < 0 || SelectedFrame >= kAttachmentFrames) return;
    EditorState& s = editor_.state;
    const std::size_t i = static_cast<std::size_t>(SelectedSequence);
    const std::size_t f = static_cast<std::size_t>(SelectedFrame);
    editor_.Guarded([&] {
        // The checkbox maps inversely to the stored value: checked stores 0 and unchecked stores
        // 1.
        const std::int32_t drawAfter = CheckBox2->isChecked() ? 0 : 1;
        // Each field is stored as soon as it is read, so a bad one keeps those before it.
        const auto store = [&](std::initializer_list<std::int32_t*> fields) {
            std::size_t k = 0;
            for (std::int32_t* field : fields) *field = StrToInt(PointEdits[k++]->text().toStdString());
        };
        // A checked "weapon" box stores weapon points; otherwise shield points are stored. The
        // matching flag is set on the sequence so that later panel updates show these points.
        if (CheckBox3->isChecked()) {
            WeaponPoints& w = s.attachments.weapons[i][f];
            store({&w.A1X, &w.A1Y, &w.A2X, &w.A2Y});
            w.DrawAfter = drawAfter;
            seq->Flags |= WeaponFlag;
        } else {
            ShieldPoints& p = s.attachments.shields[i][f];
            store({&p.A1X, &p.A1Y, &p.A2X, &p.A2Y, &p.B1X, &p.B1Y, &p.B2X, &p.B2Y});
            p.DrawAfter = drawAfter;
            seq->Flags |= ShieldFlag;
        }
        form_.ShowCompositeFrame(SelectedFrame);
    });
}

std::string TSequencePanel::SelectedActionCaption() const {
    const QList<QTableWidgetItem*> selected = ListView1->selectedItems();
    // Returns the first selected cell's text, or an empty string when no row is selected.
    return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

std::vector<std::string> TSequencePanel::AllAttachmentFiles(const std::string& chosen) const {
    // Produces one file name per action row, up to the smaller of ActionCount and the table's row
    // count. A row without an item contributes an empty caption.
    const std::int32_t count = std::min(editor_.state.sequences.ActionCount, ListView1->rowCount());
    std::vector<std::string> files;
    for (int row = 0; row < count; ++row) {
        const QTableWidgetItem* item = ListView1->item(row, 0);
        files.push_back(AllAttachmentFileName(chosen, item ? item->text().toStdString() : std::string()));
    }
    return files;
}

void TSequencePanel::LoadWeapon1Click(int tag) { AttachmentFileCommand(tag, false); }

void TSequencePanel::SaveWeapon1Click(int tag) { AttachmentFileCommand(tag, true); }

void TSequencePanel::AttachmentFileCommand(int tag, bool save) {
    // Tags outside 0 to 3 are ignored. Loading uses OpenDialog1 with filter 3 and saving uses
    // SaveDialog1 with filter 4; both open on the selected action's caption.
    if (tag < 0 || tag > 3) return;
    TForm1& f = *editor_.Form1;
    FileDialogRequest& dialog = save ? f.SaveDialog1 : f.OpenDialog1;
    dialog.filterIndex = save ? 4 : 3;
    dialog.fileName = SelectedActionCaption();
    dialog.title = (save ? kSaveTitles : kLoadTitles)[tag];
    const auto path = save ? editor_.dialogs.SaveFile(dialog) : editor_.dialogs.OpenFile(dialog);
    if (!path) return;
    EditorState& s = editor_.state;
    const AttachmentKind kind = KindOfTag(tag);
    const auto run = [&](const std::string& file, std::int32_t action) {
        if (save) {
            SaveAttachmentFile(s.sequences, s.attachments, file, action, kind, s.document.header.width);
        } else {
            LoadAttachmentFile(s.sequences, s.attachments, file, action, kind, s.document.header.width);
        }
    };
    editor_.Guarded([&] {
        // Tags 0 and 1 apply to SelectedAction with the chosen path. Tags 2 and 3 apply to each
        // row, with the action number equal to the row. The whole loop sits in one guarded block,
        // so an error in one file ends it.
        if (tag < 2) {
            run(*path, SelectedAction);
            return;
        }
        const std::vector<std::string> files = AllAttachmentFiles(*path);
        for (std::size_t a = 0; a < files.size(); ++a) run(files[a], static_cast<std::int32_t>(a));
    });
}

void TSequencePanel::CheckBox5Click() {
    EditorState& s = editor_.state;
    const SequenceRect* seq = InUse(SelectedSequence);
    // This only acts when a frame is selected in a sequence that is in use and carries the weapon
    // flag.
    if (SelectedFrame < 0 || !seq || !(seq->Flags & WeaponFlag)) return;
    editor_.Guarded([&] {
        // The factor is reset before the text is read. Unchecking the box, or a text that fails to
        // convert, therefore leaves 0.
        s.ExtendFactor = 0;
        if (CheckBox5->isChecked()) s.ExtendFactor = StrToFloat(Edit15->text().toStdString());
        form_.ShowCompositeFrame(SelectedFrame);
    });
}

}  // namespace zra
