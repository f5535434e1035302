#pragma once
// The editor's keys whatever control has the focus. A window's commands (the frame, zoom, tool and
// playback keys the main window shares) win over lists, buttons and other controls that would keep
// the key for themselves; in the composite preview the arrows and Tab move the weapon and shield
// points from the main window as from the view. Text boxes keep their own keys.

#include <QObject>

namespace zra {

class Editor;

class KeyRouter : public QObject {
public:
    explicit KeyRouter(Editor& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Editor& editor_;
};

}  // namespace zra
