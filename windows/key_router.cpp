/*
 * Installed as an event filter, KeyRouter sees each shortcut-override and key-press event before
 * the widget it is meant for. Text-taking controls are passed over at once. For any other widget
 * of an editor window, a key bound to an enabled window action is handed to Qt's shortcut handling
 * instead of the widget, and a plain key press in the main window or the view is offered to the
 * editor's point-handle keys.
 */
#include "windows/key_router.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "windows/editor.h"

namespace zra {

namespace {

// Controls where typed keys are text: they keep all their keys.
bool TakesText(const QWidget& widget) {
    // A read-only line edit types nothing, so it gets no protection. The same holds for a combo
    // box whose edit field is read-only, like the main window's zoom selector.
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return !line->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        return combo->isEditable() && combo->lineEdit() != nullptr && !combo->lineEdit()->isReadOnly();
    }
    return qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QTextEdit*>(&widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(&widget) != nullptr;
}

bool IsCommandKey(const QWidget& window, const QKeyEvent& key) {
    const QKeySequence typed(key.keyCombination());
    for (const QAction* action : window.actions()) {
        if (!action->isEnabled()) continue;
        for (const QKeySequence& shortcut : action->shortcuts()) {
            // Only a whole match counts; the first key of a longer sequence is left to the
            // control.
            if (shortcut.matches(typed) == QKeySequence::ExactMatch) return true;
        }
    }
    return false;
}

}  // namespace

KeyRouter::KeyRouter(Editor& editor) : editor_(editor) {}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || TakesText(*widget)) return false;
    const QWidget* window = widget->window();
    if (!editor_.IsEditorWindow(window)) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Not taken by the control, so the window's command gets it (a list's PageDown, say).
        if (!IsCommandKey(*window, key)) return false;
        // Ignoring the override while filtering it out keeps the widget from claiming the key, so
        // Qt's shortcut map runs the action.
        event->ignore();
        return true;
    }
    // Shift comes with Backtab; Ctrl and Alt keys belong to the menus.
    const bool plain = (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    return editor_.IsMainOrView(window) && plain &&
           editor_.HandlePointKey(key.key(), (key.modifiers() & Qt::ShiftModifier) != 0);
}

}  // namespace zra
