#pragma once
// What the editor keeps between runs (window places, the zoom, the last folders), behind one
// interface, so that tests give it a store in memory and never touch the user's file.

#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

namespace zra {

class Settings {
public:
    virtual ~Settings() = default;
    virtual std::optional<QByteArray> Value(const QString& key) const = 0;
    virtual void SetValue(const QString& key, const QByteArray& value) = 0;
};

// The user's settings file, through QSettings.
class QtSettings final : public Settings {
public:
    std::optional<QByteArray> Value(const QString& key) const override;
    void SetValue(const QString& key, const QByteArray& value) override;
};

// Kept for as long as the object lives: for tests, and with `keep` false for a run that keeps
// nothing at all.
class MemorySettings final : public Settings {
public:
    explicit MemorySettings(bool keep = true) : keep_(keep) {}
    std::optional<QByteArray> Value(const QString& key) const override;
    void SetValue(const QString& key, const QByteArray& value) override;

private:
    bool keep_;
    std::map<QString, QByteArray> values_;
};

// The settings of a run of the program: the user's file, or none at all when the environment
// variable ZRA_READER_NO_SETTINGS is 1.
std::unique_ptr<Settings> SettingsForThisRun();

}  // namespace zra
