#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace vestral::platform {

// Small window that shows one help page per topic id from a folder of HTML pages.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QString folder, QWidget* parent = nullptr);
    // Shows the page of the topic; false (and a short note in the window) when it is missing.
    bool zeigeThema(int themaId);
    int thema() const { return thema_; }
    QTextBrowser* browser() const { return browser_; }

    static QString seitenName(int themaId);
    // Frame rectangle the window opens at: the wished size cut to the screen's free area, centred
    // on the main window's frame (or the screen without one), then moved wholly onto the screen.
    static QRect Lage(QSize wunsch, const QRect& hauptfenster, const QRect& bildschirm);
    // Opens the window at Lage() beside `hauptfenster` (may be null) on that window's screen.
    void platzieren(const QWidget* hauptfenster);

private:
    QString folder_;
    QTextBrowser* browser_;
    int thema_ = 0;
};

}  // namespace vestral::platform
