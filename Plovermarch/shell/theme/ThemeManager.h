#pragma once
// The one shared accent colour of every screen, loaded from the preferences when made and
// written back on every set. Views read accentColor() while drawing and refresh on
// accentColorChanged. Main thread only.

#include <QColor>
#include <QObject>

namespace plovermarch {

class Preferences;

class ThemeManager : public QObject {
    Q_OBJECT
public:
    explicit ThemeManager(Preferences& preferences, QObject* parent = nullptr);

    // The process-wide instance over the user's preferences, made on first use.
    static ThemeManager& shared();

    QColor accentColor() const { return accent_; }
    // Always saves; notifies only when the colour differs from the current one.
    void setAccentColor(const QColor& color);

signals:
    void accentColorChanged(const QColor& color);

private:
    Preferences& preferences_;
    QColor accent_;
};

}  // namespace plovermarch
