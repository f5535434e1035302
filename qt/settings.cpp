#include "qt/settings.h"

#include <QSettings>
#include <QTemporaryDir>

namespace zra {

std::optional<QByteArray> QtSettings::Value(const QString& key) const {
    const QSettings store;
    if (!store.contains(key)) return std::nullopt;
    return store.value(key).toByteArray();
}

void QtSettings::SetValue(const QString& key, const QByteArray& value) { QSettings().setValue(key, value); }

std::optional<QByteArray> MemorySettings::Value(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettings::SetValue(const QString& key, const QByteArray& value) {
    if (keep_) values_[key] = value;
}

std::unique_ptr<Settings> SettingsForThisRun() {
    if (qEnvironmentVariable("ZRA_READER_NO_SETTINGS") == "1") {
        // Qt's own file dialogs keep their history through QSettings as well: for this run it
        // goes to a folder that is removed at exit.
        static const QTemporaryDir scratch;
        if (scratch.isValid()) {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
        }
        return std::make_unique<MemorySettings>(false);
    }
    return std::make_unique<QtSettings>();
}

}  // namespace zra
