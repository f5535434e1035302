/*
 * Runs the program's dialogs through Qt, and provides a scripted set that replays queued answers
 * and records what was asked. Each Qt dialog is parented to the visible active window, or else the
 * main window. File dialogs return the chosen path together with the 1-based filter entry picked;
 * the entries are built by QtFilter from '|'-separated description and pattern fields. Questions
 * come back as Save, Discard or Cancel, or as the index of the chosen button.
 */
#include "qt/dialogs.h"

#include <algorithm>

#include <QColorDialog>
#include <QPushButton>
#include <QFileDialog>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "platform/messages.h"

namespace zra {

namespace {

QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QStringList FilterEntries(std::string_view filter) { return ToQt(QtFilter(filter)).split(";;"); }

std::optional<FileChoice> RunFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, ToQt(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    const QStringList filters = FilterEntries(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex is 1-based; values outside the list leave Qt's default entry selected.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    // An empty directory leaves Qt's starting folder.
    if (!request.directory.empty()) dialog.setDirectory(ToQt(request.directory));
    if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The filter the user ended on, reported 1-based; if Qt's text matches no entry, the requested
    // index is passed back.
    const auto index = static_cast<std::int32_t>(filters.indexOf(dialog.selectedNameFilter()));
    return FileChoice{dialog.selectedFiles().front().toStdString(), index >= 0 ? index + 1 : request.filterIndex};
}

}  // namespace

// Example: "Frames|*.zra|All|*.*" becomes "Frames (*.zra);;All (*.*)". Semicolons in patterns
// become single spaces, leading spaces are dropped, and an unpaired last field is left out.
std::string QtFilter(std::string_view filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.emplace_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (char c : parts[i + 1]) {
            if (c == ';') c = ' ';
            if (c == ' ' && (patterns.empty() || patterns.back() == ' ')) continue;
            patterns.push_back(c);
        }
        if (!out.empty()) out += ";;";
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

std::optional<FileChoice> QtDialogs::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(Owner(), request, false);
}

std::optional<FileChoice> QtDialogs::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(Owner(), request, true);
}

std::optional<std::uint32_t> QtDialogs::PickColour(std::uint32_t initial) {
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, Owner());
    if (!chosen.isValid()) return std::nullopt;
    return std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) | (std::uint32_t(chosen.blue()) << 16);
}

// Falls back to the main window when no window is active or the active one is hidden.
QWidget* QtDialogs::Owner() const {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : mainWindow_;
}

void QtDialogs::Message(std::string_view text) {
    QMessageBox::information(Owner(), QString(), ToQt(PlainLineBreaks(text)));
}

void QtDialogs::Warn(std::string_view text) {
    QMessageBox::warning(Owner(), QString(), ToQt(PlainLineBreaks(text)));
}

void QtDialogs::Error(std::string_view text) { QMessageBox::critical(Owner(), QString(), ToQt(PlainLineBreaks(text))); }

// Save is offered only with offerSave and is then the default button; otherwise Cancel is the
// default. Escape, and any button that is neither Save nor Discard, give Cancel.
Answer QtDialogs::Ask(std::string_view question, bool offerSave) {
    QMessageBox box(QMessageBox::Warning, QString(), ToQt(question),
                    (offerSave ? QMessageBox::Save : QMessageBox::NoButton) | QMessageBox::Discard | QMessageBox::Cancel,
                    Owner());
    box.setDefaultButton(offerSave ? QMessageBox::Save : QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save: return Answer::Save;
        case QMessageBox::Discard: return Answer::Discard;
        default: return Answer::Cancel;
    }
}

// Each choice becomes an accept button, in order, beside Cancel, and the first is the default. The
// result is the clicked button's position in choices, or nothing for Cancel, Escape or an empty
// list.
std::optional<std::int32_t> QtDialogs::Choose(std::string_view question, const std::vector<std::string>& choices) {
    QMessageBox box(QMessageBox::Question, QString(), ToQt(question), QMessageBox::Cancel, Owner());
    std::vector<QAbstractButton*> buttons;
    for (const std::string& choice : choices) buttons.push_back(box.addButton(ToQt(choice), QMessageBox::AcceptRole));
    if (!buttons.empty()) box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const auto at = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    if (at == buttons.end()) return std::nullopt;
    return static_cast<std::int32_t>(at - buttons.begin());
}

// Every request is recorded first. A queued empty answer counts as a cancel and, unlike a path,
// takes nothing from the filter queue.
std::optional<FileChoice> ScriptedDialogs::OpenFile(const FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    const std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer) return std::nullopt;
    // Without a queued filter answer, the requested index comes back.
    std::int32_t filter = request.filterIndex;
    if (!filterAnswers.empty()) {
        filter = filterAnswers.front();
        filterAnswers.pop_front();
    }
    return FileChoice{*answer, filter};
}

// Shares the open queues, so answers must be queued in the order of all file dialog calls.
std::optional<FileChoice> ScriptedDialogs::SaveFile(const FileDialogRequest& request) { return OpenFile(request); }

// With nothing queued the answer is Discard, not Cancel.
Answer ScriptedDialogs::Ask(std::string_view question, bool) {
    questions.emplace_back(question);
    if (answers.empty()) return Answer::Discard;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

// Records the question in the same list as Ask; an empty queue answers as Cancel.
std::optional<std::int32_t> ScriptedDialogs::Choose(std::string_view question, const std::vector<std::string>&) {
    questions.emplace_back(question);
    if (choiceAnswers.empty()) return std::nullopt;
    const std::optional<std::int32_t> answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

// The starting colour of each call is recorded; an empty queue answers as if cancelled.
std::optional<std::uint32_t> ScriptedDialogs::PickColour(std::uint32_t initial) {
    colourRequests.push_back(initial);
    if (colourAnswers.empty()) return std::nullopt;
    auto answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

}  // namespace zra
