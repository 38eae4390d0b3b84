/*
 * A top-level help viewer that shows one HTML page per topic number, read from a fixed folder. The
 * constructor puts a text browser edge to edge in the window, and relative links inside pages
 * resolve against that folder. zeigeThema turns a number into "<number>.html" and loads that file,
 * or shows a short notice when the file is absent. platzieren sizes the window to about 80
 * characters by 30 lines and centres it over a main window; the static Lage keeps the result whole
 * on the screen. Escape closes the window.
 */
#include "platform/HelpWindow.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::platform {

HelpWindow::HelpWindow(QString folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(folder)), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("VESTRAL-Hilfe"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    // Links load inside the browser itself rather than being passed to the desktop's handler.
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({folder_});
    // WidgetWithChildrenShortcut lets Escape fire while focus is in the browser, not only on the
    // window itself.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    resize(640, 480);
}

QRect HelpWindow::Lage(QSize wunsch, const QRect& hauptfenster, const QRect& bildschirm) {
    const QSize groesse = wunsch.boundedTo(bildschirm.size());
    QRect r(QPoint(0, 0), groesse);
    r.moveCenter(hauptfenster.isValid() ? hauptfenster.center() : bildschirm.center());
    // Clamping keeps the rectangle on the screen. For example, on a screen from 0 to 1919, an
    // 800-wide rectangle centred at 1800 starts at 1400 and is moved back to 1120. The size was
    // bounded to the screen first, so the upper bound is never below the lower one.
    r.moveLeft(std::clamp(r.left(), bildschirm.left(), bildschirm.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), bildschirm.top(), bildschirm.bottom() + 1 - r.height()));
    return r;
}

void HelpWindow::platzieren(const QWidget* hauptfenster) {
    const QScreen* schirm = hauptfenster && hauptfenster->screen() ? hauptfenster->screen() : QGuiApplication::primaryScreen();
    if (!schirm) return;
    // title bar and borders of the window manager, known once the window was shown
    const QSize rahmen = isVisible() ? frameGeometry().size() - size() : QSize(8, 32);
    // The width is at least 640 px or 80 average characters, whichever is larger, and the height
    // is 30 lines.
    const QSize wunsch(std::max(640, fontMetrics().averageCharWidth() * 80), fontMetrics().lineSpacing() * 30);
    // The frame is added so that Lage fits the outer rectangle. resize then takes the inner size
    // back out, while move places the frame's corner.
    const QRect r = Lage(wunsch + rahmen, hauptfenster ? hauptfenster->frameGeometry() : QRect(), schirm->availableGeometry());
    resize(r.size() - rahmen);
    move(r.topLeft());
}

QString HelpWindow::seitenName(int themaId) { return QString::number(themaId) + QStringLiteral(".html"); }

bool HelpWindow::zeigeThema(int themaId) {
    thema_ = themaId;
    const QString pfad = QDir(folder_).filePath(seitenName(themaId));
    // thema_ is already set even when the page is missing, and false is returned.
    if (!QFile::exists(pfad)) {
        browser_->setHtml(QStringLiteral("<p>Zum Hilfethema %1 gibt es keine Seite.</p>").arg(themaId));
        return false;
    }
    browser_->setSource(QUrl::fromLocalFile(pfad));
    return true;
}

}  // namespace vestral::platform
