#include "platform/HelpWindow.hpp"

#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vestral::platform {

HelpWindow::HelpWindow(QString folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(folder)), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("VESTRAL-Hilfe"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({folder_});
    resize(640, 480);
}

QString HelpWindow::seitenName(int themaId) { return QString::number(themaId) + QStringLiteral(".html"); }

bool HelpWindow::zeigeThema(int themaId) {
    thema_ = themaId;
    const QString pfad = QDir(folder_).filePath(seitenName(themaId));
    if (!QFile::exists(pfad)) {
        browser_->setHtml(QStringLiteral("<p>Zum Hilfethema %1 gibt es keine Seite.</p>").arg(themaId));
        return false;
    }
    browser_->setSource(QUrl::fromLocalFile(pfad));
    return true;
}

}  // namespace vestral::platform
