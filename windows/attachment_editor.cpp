/*
 * The attachment part of the sequence panel edits the weapon and shield points of one frame of the
 * selected sequence. A strip of three frame thumbnails with scroll arrows chooses the frame.
 * Choosing a frame sets the session's preview frame, has the view redraw the composite frame, and
 * lets ShowStatus pick a kind from the sequence's flags for ShowRecord to fill the eight point
 * edits. StorePoints reads the edits back into the model's attachment arrays, sets the sequence's
 * flag and records a PointEditCommand. frameScroll is the shared offset of the strip: box k always
 * means frame frameScroll + k.
 */
#include "windows/attachment_editor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "editing/commands.h"
#include "platform/format.h"
#include "sequence/rect_file.h"
#include "sequence/thumbnails.h"
#include "windows/panel_host.h"
#include "windows/fields.h"
#include "windows/panel_widgets.h"
#include "windows/sequence_panel.h"
#include "windows/view_window.h"

namespace zra {

namespace {

const char* YesNo(bool flag) { return flag ? "Y" : "N"; }

// These are the field names used in error messages. Their order matches pointEdits and the field
// lists in StorePoints: a1 then a2 for weapons, plus b1 and b2 for shields.
constexpr const char* kPointFieldNames[8] = {"a1 x", "a1 y", "a2 x", "a2 y", "b1 x", "b1 y", "b2 x", "b2 y"};

}  // namespace

AttachmentEditor::AttachmentEditor(PanelHost& host, SequencePanel& panel, ViewWindow& view, QFrame* body)
    : host_(host), panel_(panel), view_(view) {
    ui_.body = body;
    const char* captions[3] = {"F1", "F2", "F3"};
    for (int k = 0; k < 3; ++k) {
        // Boxes 84 wide on an 86 step, at x 2, 88 and 174.
        QGroupBox* box = GroupBoxAt(body, captions[k], 2 + 86 * k, 28, 84, 95);
        ui_.frameBoxes[static_cast<std::size_t>(k)] = box;
        auto* picture = new PanelPicture(box, k, 80, 75);
        // Example: with frameScroll 4, a click on box 1 selects frame 5 through SelectStripFrame.
        picture->onClick = [this, k] { host_.Guarded([&] { SelectStripFrame(k); }); };
        ui_.framePictures[static_cast<std::size_t>(k)] = picture;
    }
    ui_.frameArrows = new ScrollArrows(body);
    ui_.frameArrows->move(260, 66);
    ui_.frameArrows->onClick = [this](bool right) { ScrollStrip(right); };
    BuildPointFields();
}

void AttachmentEditor::ShowStrip(std::int32_t n) {
    for (int k = 0; k < 3; ++k) {
        // Example: with frameScroll 4, the boxes show F 4, F 5 and F 6.
        const std::int32_t f = frameScroll + k;
        PanelPicture& picture = *ui_.framePictures[static_cast<std::size_t>(k)];
        QGroupBox& box = *ui_.frameBoxes[static_cast<std::size_t>(k)];
        // n only decides between the frames and blanks. The pictures come from
        // panel_.sequenceFrames whatever n is.
        if (n >= 0) {
            DrawStretched(panel_.sequenceFrames[static_cast<std::size_t>(f)], picture.picture);
            box.setTitle(QString("F %1").arg(f));
        } else {
            DrawStretched(Bitmap24{}, picture.picture);
            box.setTitle(QString());
        }
        picture.update();
    }
}

void AttachmentEditor::ScrollStrip(bool right) {
    // StepScroll reports whether it moved, and only then is the strip redrawn for the selected
    // sequence.
    if (StepScroll(frameScroll, kSequenceFrames, right)) ShowStrip(panel_.SelectedSequence());
}

// Only the offset and the arrows' position are reset. The strip is redrawn by the next ShowStrip.
void AttachmentEditor::ResetStrip() {
    frameScroll = 0;
    ui_.frameArrows->position = 0;
}

void AttachmentEditor::BuildPointFields() {
    ui_.status = new QLabel("add / mod", ui_.body);
    ui_.status->setGeometry(0, 126, kSequencePanelWidth, 18);
    ui_.status->setAlignment(Qt::AlignCenter);
    const char* captions[4] = {"a1 (x, y)", "a2 (x, y)", "b1 (x, y)", "b2 (x, y)"};
    for (int g = 0; g < 4; ++g) {
        // Two columns 144 apart and two rows 54 apart. Group g owns edits 2g (x) and 2g + 1 (y).
        // Example: g = 3 sits at (146, 200) with edits 6 and 7.
        ui_.pointBoxes[std::size_t(g)] = PointPairBox(ui_.body, captions[g], 2 + 144 * (g % 2), 146 + 54 * (g / 2),
                                                      &ui_.pointEdits[std::size_t(2 * g)]);
    }
    ui_.drawFirstCheck = new QCheckBox("draw item first", ui_.body);
    ui_.drawFirstCheck->setGeometry(6, 256, 120, 20);
    ui_.weaponCheck = new QCheckBox("weapon", ui_.body);
    ui_.weaponCheck->setGeometry(130, 256, 80, 20);
    QObject::connect(ui_.weaponCheck, &QCheckBox::clicked, ui_.body, [this] { WeaponToggled(); });
    ui_.okButton = PanelButton(ui_.body, "OK", QRect(220, 253, 62, 26));
    QObject::connect(ui_.okButton, &QToolButton::clicked, ui_.body, [this] { StorePoints(); });
    ui_.extendCheck = new QCheckBox("Extend weapon", ui_.body);
    ui_.extendCheck->setGeometry(6, 284, 120, 20);
    QObject::connect(ui_.extendCheck, &QCheckBox::clicked, ui_.body, [this] { ExtendToggled(); });
    // The extend factor is read from this field only when the checkbox is clicked.
    ui_.extendEdit = new QLineEdit("2", ui_.body);
    ui_.extendEdit->setGeometry(130, 283, 50, 22);
    ui_.neighboursCheck = new QCheckBox("Show neighbours", ui_.body);
    ui_.neighboursCheck->setGeometry(146, 314, 136, 20);
    QObject::connect(ui_.neighboursCheck, &QCheckBox::clicked, ui_.body, [this] { NeighboursToggled(); });
    ui_.backButton = PanelButton(ui_.body, "Back to the frame", QRect(6, 312, 130, 24));
    QObject::connect(ui_.backButton, &QToolButton::clicked, ui_.body, [this] { view_.LeavePreview(); });
}

void AttachmentEditor::ShowFrame(int frame, AttachmentKind preferred) {
    // Out-of-range frames and a sequence not in use are ignored.
    if (frame < 0 || frame >= kAttachmentFrames || !panel_.SequenceInUse(panel_.SelectedSequence())) return;
    // The strip scrolls the least amount that brings the frame into one of the three boxes.
    // Example: with frameScroll 0, frame 5 gives frameScroll 3 and box 2.
    if (frame < frameScroll) frameScroll = frame;
    if (frame > frameScroll + 2) frameScroll = frame - 2;
    ShowStrip(panel_.SelectedSequence());
    SelectStripFrame(frame - frameScroll, preferred);
}

void AttachmentEditor::SelectStripFrame(int box, AttachmentKind preferred) {
    if (!panel_.SequenceInUse(panel_.SelectedSequence())) return;
    // The preview is shown and its frame set before the handles and the view redraw, so both work
    // from the new frame.
    host_.Session().SetPreviewShown(true);
    host_.Session().SetPreviewFrame(box + frameScroll);
    view_.Handles().FrameChanged();
    view_.ShowCompositeFrame(panel_.SelectedFrame());
    ShowStatus(panel_.SelectedSequence(), panel_.SelectedFrame(), preferred);
}

const SequenceRect* AttachmentEditor::ShowStatusLine(std::int32_t seq, std::int32_t frame) {
    const SequenceRect* rect = panel_.InUse(seq);
    // A sequence not in use or a frame out of range clears the status line and tooltip and returns
    // null.
    if (!rect || frame < 0 || frame >= kAttachmentFrames) {
        ui_.status->setText(QString());
        ui_.status->setToolTip(QString());
        return nullptr;
    }
    ui_.status->setText(QString::fromStdString(StrPrintf("F %d of Seq %d | W/%s S/%s", frame, seq,
                                                         YesNo(rect->flags & kWeaponFlag), YesNo(rect->flags & kShieldFlag))));
    ui_.status->setToolTip("F: the frame of the sequence (Seq) shown\n"
                           "W: whether the sequence has weapon points, S: whether it has shield points;\n"
                           "Y yes, N no");
    return rect;
}

void AttachmentEditor::ShowStatus(std::int32_t seq, std::int32_t frame, AttachmentKind preferred) {
    const SequenceRect* rect = ShowStatusLine(seq, frame);
    if (!rect) {
        ShowRecord({}, AttachmentKind::None);
        return;
    }
    const bool weapon = (rect->flags & kWeaponFlag) != 0;
    const bool shield = (rect->flags & kShieldFlag) != 0;
    // A shield is shown before a weapon, and the preferred kind wins only if the sequence has that
    // kind. Example: with both flags set, None gives Shield and Weapon gives Weapon.
    AttachmentKind kind = shield   ? AttachmentKind::Shield
                          : weapon ? AttachmentKind::Weapon
                                   : AttachmentKind::None;
    if ((preferred == AttachmentKind::Weapon && weapon) || (preferred == AttachmentKind::Shield && shield)) {
        kind = preferred;
    }
    ShowPoints(seq, frame, kind);
}

void AttachmentEditor::ShowStored(AttachmentKind preferred) {
    // A drag or a placement under way was begun on the records as they were.
    view_.Handles().FrameChanged();
    // The composite frame is redrawn only while the preview is shown.
    if (host_.Session().Preview().shown) view_.ShowCompositeFrame(panel_.SelectedFrame());
    ShowStatus(panel_.SelectedSequence(), panel_.SelectedFrame(), preferred);
}

void AttachmentEditor::ShowPoints(std::int32_t seq, std::int32_t frame, AttachmentKind kind) {
    if (!panel_.SequenceInUse(seq) || frame < 0 || frame >= kAttachmentFrames) {
        // The box still tells the kind the caller chose, for points typed in anew.
        ShowRecord({}, AttachmentKind::None);
        ui_.weaponCheck->setChecked(kind == AttachmentKind::Weapon);
        return;
    }
    const EditModel& s = host_.Session().model;
    ShowRecord(AttachmentsOf(s.sequences, s.attachments, seq, frame), kind);
}

void AttachmentEditor::ShowRecord(const FrameAttachments& at, AttachmentKind kind) {
    // Clearing first means None leaves every edit blank, and a weapon fills only the first four,
    // leaving b1 and b2 blank.
    for (QLineEdit* edit : ui_.pointEdits) edit->clear();
    // A change made here is not the user's: the box's handler runs only for clicks.
    ui_.weaponCheck->setChecked(kind == AttachmentKind::Weapon);
    std::vector<std::int32_t> values;
    // With no kind, "draw item first" is shown unchecked.
    std::int32_t drawAfter = 1;
    if (kind == AttachmentKind::Weapon) {
        const WeaponPoints& w = at.weapon;
        values = {w.a1x, w.a1y, w.a2x, w.a2y};
        drawAfter = w.drawAfter;
    } else if (kind == AttachmentKind::Shield) {
        const ShieldPoints& p = at.shield;
        values = {p.a1x, p.a1y, p.a2x, p.a2y, p.b1x, p.b1y, p.b2x, p.b2y};
        drawAfter = p.drawAfter;
    }
    for (std::size_t k = 0; k < values.size(); ++k) ui_.pointEdits[k]->setText(QString::number(values[k]));
    ui_.drawFirstCheck->setChecked(drawAfter == 0);
}

void AttachmentEditor::ShowPoint(Handle h, PointOffset p) {
    // Point p of the handle fills edits 2p and 2p + 1.
    const auto box = 2 * static_cast<std::size_t>(h.point);
    ui_.pointEdits[box]->setText(QString::number(p.x));
    ui_.pointEdits[box + 1]->setText(QString::number(p.y));
}

// The raw texts, unparsed, so edits in progress can be saved and put back as they were.
std::array<QString, 8> AttachmentEditor::PointTexts() const {
    std::array<QString, 8> texts;
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = ui_.pointEdits[k]->text();
    return texts;
}

void AttachmentEditor::SetPointTexts(const std::array<QString, 8>& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) ui_.pointEdits[k]->setText(texts[k]);
}

void AttachmentEditor::WeaponToggled() {
    const bool weaponChosen = ui_.weaponCheck->isChecked();
    AttachmentKind kind = AttachmentKind::None;
    if (const SequenceRect* rect = panel_.InUse(panel_.SelectedSequence())) {
        if (weaponChosen && (rect->flags & kWeaponFlag)) kind = AttachmentKind::Weapon;
        // A kind is chosen only if the sequence carries the flag of the chosen side. Otherwise the
        // edits go blank for new points.
        if (!weaponChosen && (rect->flags & kShieldFlag)) kind = AttachmentKind::Shield;
    }
    ShowPoints(panel_.SelectedSequence(), panel_.SelectedFrame(), kind);
    // ShowPoints sets the check from the kind, which would undo the user's click when the kind is
    // None, so the user's choice is put back.
    ui_.weaponCheck->setChecked(weaponChosen);
}

void AttachmentEditor::StorePoints() {
    const std::int32_t frame = panel_.SelectedFrame();
    SequenceRect* seq = panel_.InUse(panel_.SelectedSequence());
    // Points are stored only for a sequence in use and a frame within kAttachmentFrames.
    if (!seq || frame < 0 || frame >= kAttachmentFrames) return;
    EditModel& s = host_.Session().model;
    const std::size_t i = static_cast<std::size_t>(panel_.SelectedSequence());
    const std::size_t f = static_cast<std::size_t>(frame);
    host_.Guarded([&] {
        // A checked "draw item first" stores 0, and an unchecked one stores 1.
        const std::int32_t drawAfter = ui_.drawFirstCheck->isChecked() ? 0 : 1;
        // Each field is stored as soon as it is read, so a bad one keeps those before it.
        const auto store = [&](std::initializer_list<std::int32_t*> fields) {
            std::size_t k = 0;
            for (std::int32_t* field : fields) {
                const std::int32_t value = IntegerIn(*ui_.pointEdits[k], kPointFieldNames[k]);
                CheckKeptByFiles(value, s.document.header.width, kPointFieldNames[k]);
                *field = value;
                ++k;
            }
        };
        const AttachmentKind kind = ui_.weaponCheck->isChecked() ? AttachmentKind::Weapon : AttachmentKind::Shield;
        // The state before is taken before any field is written. record reads the state after and
        // records a command only if something changed.
        PointEdit edit = PointEditAt(s.sequences, s.attachments, panel_.SelectedSequence(), frame, kind);
        // What was stored is one step of the history, also when a bad number ends the reading.
        const auto record = [&] {
            const PointEdit now = PointEditAt(s.sequences, s.attachments, panel_.SelectedSequence(), frame, kind);
            edit.weaponAfter = now.weaponAfter;
            edit.shieldAfter = now.shieldAfter;
            edit.flagAfter = now.flagAfter;
            if (edit.Changes()) host_.Record(std::make_unique<PointEditCommand>(edit));
        };
        (kind == AttachmentKind::Weapon ? s.sequenceChanges.weapons : s.sequenceChanges.shields) = true;
        try {
            if (kind == AttachmentKind::Weapon) {
                WeaponPoints& w = s.attachments.weapons[i][f];
                store({&w.a1x, &w.a1y, &w.a2x, &w.a2y});
                w.drawAfter = drawAfter;
                // The flag is set only after every field and drawAfter were stored.
                seq->flags |= kWeaponFlag;
            } else {
                ShieldPoints& p = s.attachments.shields[i][f];
                store({&p.a1x, &p.a1y, &p.a2x, &p.a2y, &p.b1x, &p.b1y, &p.b2x, &p.b2y});
                p.drawAfter = drawAfter;
                seq->flags |= kShieldFlag;
            }
        } catch (...) {
            record();
            throw;
        }
        record();
        ShowStatusLine(panel_.SelectedSequence(), frame);
        // The edits are refilled from what was stored, and the composite frame is redrawn with the
        // new points.
        ShowRecord(AttachmentsOf(s.sequences, s.attachments, panel_.SelectedSequence(), frame), kind);
        view_.ShowCompositeFrame(frame);
        view_.FocusPicture();
    });
}

void AttachmentEditor::NeighboursToggled() {
    host_.Session().SetShowNeighbours(ui_.neighboursCheck->isChecked());
    // Only a shown preview is redrawn. Otherwise the session setting just waits.
    if (host_.Session().Preview().shown) view_.ShowCompositeFrame(panel_.SelectedFrame());
}

void AttachmentEditor::ExtendToggled() {
    EditModel& s = host_.Session().model;
    const SequenceRect* seq = panel_.InUse(panel_.SelectedSequence());
    // Only a weapon-flagged sequence with a frame selected is affected. Otherwise only the
    // checkbox changes.
    if (panel_.SelectedFrame() < 0 || !seq || !(seq->flags & kWeaponFlag)) return;
    host_.Guarded([&] {
        // The factor is reset first, so an unchecked box gives 0, and an unreadable number leaves
        // the extend off.
        host_.Session().SetExtendFactor(0);
        if (ui_.extendCheck->isChecked()) host_.Session().SetExtendFactor(RealIn(*ui_.extendEdit, "Extend weapon"));
        view_.ShowCompositeFrame(panel_.SelectedFrame());
    });
}

}  // namespace zra
