#include "runs/frmGFenster.hpp"

#include "platform/Twips.hpp"
#include "runs/Textfenster.hpp"
#include "runs/frmCalcResults.hpp"
#include "platform/Fenstertasten.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::runs {

namespace {

// Design of the scheme in twips of the window's client area; the middle frame's contents are
// given relative to it.
constexpr int kBreite = 5412, kHoehe = 4700;
constexpr int kRahmenX = 120, kRahmenY = 1280, kRahmenB = 5172, kRahmenH = 2652;
constexpr int kKastenB = 1452, kKastenH = 492;
constexpr int kVX = 240, kVY = 960, kLX = 3600, kReinX = 1920, kReinY = 2040;
constexpr int kF2X = 1880, kF2Y = 120, kF2B = 1560, kF2H = 696;
constexpr int kPfeilB = 200;

QString zeilenText(const std::string& s) { return QString::fromStdString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QPointF punkt(int x, int y, double s) { return QPointF(x * s, y * s); }

void pfeilspitze(QPainter& m, QPointF spitze, QPointF richtung, double groesse) {
    const double l = std::hypot(richtung.x(), richtung.y());
    if (l == 0) return;
    const QPointF d = richtung / l, n(-d.y(), d.x());
    QPainterPath p;
    p.moveTo(spitze);
    p.lineTo(spitze - d * groesse + n * groesse / 2);
    p.lineTo(spitze - d * groesse - n * groesse / 2);
    p.closeSubpath();
    m.fillPath(p, m.pen().color());
}

// Background of row 10 of a final-mixture column of the open result window of the list.
QColor spaltenFarbe(GFarbe f, const QColor& hintergrund, const frmCalcResults* w) {
    static const QColor vorgabe[] = {QColor(192, 255, 255), QColor(255, 255, 192), QColor(192, 255, 192),
                                     QColor(224, 224, 224)};
    if (f == GFarbe::Hintergrund) return hintergrund;
    const int k = static_cast<int>(f);
    if (w) {
        QLineEdit* spalten[] = {w->txtNres_V[10], w->txtNres_Glob[10], w->txtNres_L[10], w->txtNres_L0[10]};
        return spalten[k]->palette().color(QPalette::Base);
    }
    return vorgabe[k];
}

}  // namespace

// ---- scheme ----------------------------------------------------------------------------------

GSchemaFlaeche::GSchemaFlaeche(QWidget* parent) : QWidget(parent) {}

QSize GSchemaFlaeche::sizeHint() const { return {platform::px(kBreite), platform::px(kHoehe)}; }
QSize GSchemaFlaeche::minimumSizeHint() const { return {kBreite / 30, kHoehe / 30}; }

double GSchemaFlaeche::massstab() const {
    return std::min(width() / static_cast<double>(kBreite), height() / static_cast<double>(kHoehe));
}

void GSchemaFlaeche::platzieren(QWidget* w, int x, int y, int b, int h) {
    w->setParent(this);
    plaetze_[w] = {x, y, b, h};
    anordnen();
}

void GSchemaFlaeche::setSkala(const GSkala& s, bool rein) {
    skala_ = s;
    rein_ = rein;
    update();
}

void GSchemaFlaeche::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anordnen();
}

void GSchemaFlaeche::anordnen() {
    const double s = massstab();
    for (auto& [w, p] : plaetze_) {
        w->setGeometry(QRectF(p.x * s, p.y * s, p.b * s, p.h * s).toRect());
        QFont f = w->font();
        f.setPointSizeF(std::clamp(6.0 * s * 15, 4.0, 24.0));
        w->setFont(f);
    }
}

void GSchemaFlaeche::paintEvent(QPaintEvent*) {
    QPainter m(this);
    m.setRenderHint(QPainter::Antialiasing);
    const double s = massstab();
    const int fx = kRahmenX, fy = kRahmenY;
    m.setPen(QPen(Qt::gray, 1));
    m.drawRect(QRectF(punkt(fx, fy, s), punkt(fx + kRahmenB, fy + kRahmenH, s)));
    m.drawRect(QRectF(punkt(fx + kF2X, fy + kF2Y, s), punkt(fx + kF2X + kF2B, fy + kF2Y + kF2H, s)));
    m.setPen(QPen(Qt::black, std::max(1.0, 15 * s)));
    const double spitze = 120 * s;
    // From the tops of G(V) and G(L) up and across to the edges of the G(global) frame.
    const int hoch = fy + kF2Y + kF2H / 2;
    const int vMitte = fx + kVX + kKastenB / 2, lMitte = fx + kLX + kKastenB / 2;
    m.drawPolyline(QPolygonF({punkt(vMitte, fy + kVY, s), punkt(vMitte, hoch, s), punkt(fx + kF2X, hoch, s)}));
    pfeilspitze(m, punkt(fx + kF2X, hoch, s), QPointF(1, 0), spitze);
    m.drawPolyline(QPolygonF({punkt(lMitte, fy + kVY, s), punkt(lMitte, hoch, s), punkt(fx + kF2X + kF2B, hoch, s)}));
    pfeilspitze(m, punkt(fx + kF2X + kF2B, hoch, s), QPointF(-1, 0), spitze);
    // From the bottoms of G(V) and G(L) to the lower corners of G(S0, L0).
    if (rein_) {
        const int unten = fy + kVY + kKastenH, reinUnten = fy + kReinY + kKastenH;
        m.drawLine(punkt(vMitte, unten, s), punkt(fx + kReinX, reinUnten, s));
        m.drawLine(punkt(lMitte, unten, s), punkt(fx + kReinX + kKastenB, reinUnten, s));
    }
    // The eta(V) scale with its ticks at 1, 0.5 and 0.
    const int y = fy + skala_.y;
    m.drawLine(punkt(fx + skala_.x1, y, s), punkt(fx + skala_.x2, y, s));
    for (int x : {skala_.x1, skala_.x2 + 5, (skala_.x1 + skala_.x2) / 2}) m.drawLine(punkt(fx + x, y - 50, s), punkt(fx + x, y, s));
}

// ---- window ----------------------------------------------------------------------------------

frmGFenster::frmGFenster(const projekt::Bedingungen& bedingungen, const projekt::Arbeitsumgebung& umgebung,
                         const stand::Laufstand& laeufe, const shell::Dienste& dienste, Ergebniszugang ergebnis,
                         QWidget* parent)
    : QWidget(parent), bedingungen_(bedingungen), umgebung_(umgebung), laeufe_(laeufe), dienste_(dienste),
      ergebnis_(std::move(ergebnis)) {
    setObjectName(QStringLiteral("frmGFenster"));
    setAttribute(Qt::WA_DeleteOnClose);
    schema = new GSchemaFlaeche(this);
    schema->setObjectName(QStringLiteral("GSchema"));
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), schema);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lbl6 = label("lbl6", "");
    lbl6->setWordWrap(true);
    lbl1 = label("lbl1", "   G(hom)V");
    lbl2 = label("lbl2", "");
    lbl4 = label("lbl4", "        G(V)");
    lbl5 = label("lbl5", "        G(L)");
    lbl7 = label("lbl7", "G(0S, 0L )");
    lbl3 = label("lbl3", "   G(hom)L");
    Label2 = label("Label2", "1");
    Label4 = label("Label4", "0.5");
    Label3 = label("Label3", "0");
    Label5 = label("Label5", "↑");
    lbl2a = label("lbl2a", "Verdampfungsgrad eta(V)=");
    for (QLabel* k : {lbl1, lbl2, lbl3, lbl4, lbl5, lbl7}) {
        k->setFrameShape(QFrame::Box);
        k->setAutoFillBackground(true);
        k->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (QLabel* t : {Label2, Label3, Label4}) {
        QFont f(QStringLiteral("Arial"));
        t->setFont(f);
    }
    lbl2a->setAlignment(Qt::AlignCenter);  // clear of the lines down to G(S0, L0)
    QFont pfeil = Label5->font();
    pfeil.setBold(true);
    Label5->setFont(pfeil);
    const int fx = kRahmenX, fy = kRahmenY;
    schema->platzieren(lbl6, 120, 120, 5172, 440);
    schema->platzieren(lbl1, 2040, 720, kKastenB, kKastenH);
    schema->platzieren(lbl2, fx + kF2X + (kF2B - kKastenB) / 2, fy + kF2Y + (kF2H - kKastenH) / 2, kKastenB, kKastenH);
    schema->platzieren(lbl4, fx + kVX, fy + kVY, kKastenB, kKastenH);
    schema->platzieren(lbl5, fx + kLX, fy + kVY, kKastenB, kKastenH);
    schema->platzieren(lbl7, fx + kReinX, fy + kReinY, kKastenB, kKastenH);
    schema->platzieren(lbl2a, fx + 1200, fy + 1680, 3372, 252);
    schema->platzieren(lbl3, 2040, 4080, kKastenB, kKastenH);

    cmdprintWin = new QPushButton(QStringLiteral("Drucke Fenster"), this);
    cmdprintWin->setObjectName(QStringLiteral("cmdprintWin"));
    cmdClose = new QPushButton(QStringLiteral("Schließen   <Esc>"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    platform::EscapeKnopf(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdprintWin, &QPushButton::clicked, this, [this] { cmdprintWin_Click(); });
    HilfeTaste(this, kHilfeGFenster);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(schema, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdprintWin);
    knoepfe->addStretch(2);
    knoepfe->addWidget(cmdClose);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);
}

void frmGFenster::kastenSetzen(QLabel* l, const GKasten& k, const QColor& hintergrund) {
    l->setText(zeilenText(k.text));
    l->setEnabled(k.aktiv);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, spaltenFarbe(k.farbe, hintergrund, ergebnis_ ? ergebnis_() : nullptr));
    l->setPalette(pal);
    l->setToolTip(zeilenText(k.tipp));
}

void frmGFenster::Form_Load() {
    setWindowTitle(QStringLiteral("Funktion G / kJ (hier extensive Größe!)"));
    const QColor hintergrund = palette().color(QPalette::Window);
    const GSchema g = GSchemaBilden(bedingungen_, umgebung_, laeufe_.Ergebnis);
    kastenSetzen(lbl1, g.homV, hintergrund);
    kastenSetzen(lbl2, g.global, hintergrund);
    kastenSetzen(lbl3, g.homL, hintergrund);
    kastenSetzen(lbl4, g.v, hintergrund);
    kastenSetzen(lbl5, g.l, hintergrund);
    kastenSetzen(lbl7, g.rein, hintergrund);
    QPalette schwarz = lbl5->palette();
    schwarz.setColor(QPalette::WindowText, Qt::black);
    lbl5->setPalette(schwarz);
    lbl6->setText(zeilenText(g.hinweis));
    lbl7->setVisible(g.reinSichtbar);

    const GSkala s = GSkalaBilden(kVX, kVY, kKastenB, kKastenH, kLX);
    schema->setSkala(s, g.reinSichtbar);
    const int fx = kRahmenX, fy = kRahmenY;
    schema->platzieren(Label2, fx + s.x1, fy + 1160, 300, 250);
    schema->platzieren(Label3, fx + s.x2 + 5 - 60, fy + 1160, 300, 250);
    schema->platzieren(Label4, fx + (s.x1 + s.x2) / 2 - 60, fy + 1160, 400, 250);
    schema->platzieren(Label5, fx + static_cast<int>(s.pfeilX(g.eta)) - kPfeilB / 3, fy + s.y + 5, kPfeilB, 250);
    lbl2a->setText(zeilenText(g.etaText));
    lbl2a->setVisible(g.etaSichtbar);
    Label5->setVisible(g.etaSichtbar);
    resize(platform::px(kBreite), platform::px(kHoehe + 1000));
}

void frmGFenster::cmdClose_Click() { gFenster(dienste_.fenster).entladen(); }

void frmGFenster::cmdprintWin_Click() {
    QPrinter drucker(QPrinter::HighResolution);
    if (druckerBereit(drucker)) drucken(drucker);
}

void frmGFenster::drucken(QPrinter& drucker) {
    QPainter m(&drucker);
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const double f = std::min(seite.width() / width(), seite.height() / height());
    m.scale(f, f);
    render(&m, QPoint(), QRegion(), QWidget::DrawChildren);
}

// ---- registration ----------------------------------------------------------------------------

void GFensterDienst::zeigen(bool) {
    if (fenster_) entladen();
    fenster_ = new frmGFenster(bedingungen_, umgebung_, laeufe_, dienste_, ergebnis_);
    fenster_->Form_Load();
    TextfensterZeigen(dienste_, fenster_);
}

void GFensterDienst::entladen() {
    QPointer<frmGFenster> w = fenster_;
    fenster_ = nullptr;
    if (w) TextfensterEntladen(w);
}

GFensterDienst& gFenster(const shell::Fensterliste& fenster) {
    return registrierterDienst<GFensterDienst>(fenster.frmGFenster);
}

}  // namespace vestral::runs
