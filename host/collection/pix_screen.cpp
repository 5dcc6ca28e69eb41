/*
 * Shows one receivable's Pix charge in a dialog and lets the clerk create it or ask whether it was
 * paid. The constructor lays out the fields and decides whether the buttons can be used; each
 * button then runs its request through whenFailing and, if that succeeds, calls showCharge.
 * showCharge reads the charge back from the database instead of using the request's result, so the
 * dialog shows what was really kept. Only the payment line comes straight from a consultation, and
 * it is blank when the dialog opens.
 */
#include "host/collection/pix_screen.h"

#include "host/collection/collection_titles.h"
#include "host/collection/pix_charge.h"
#include "host/collection/pix_provider.h"
#include "host/collection/screen_failures.h"

#include "platform/report/display_format.h"
#include "src/collection/qr_code.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

namespace {

// A module of the QR code this many pixels wide: a phone's camera reads it off the screen.
constexpr int kModulePixels = 4;

// The text can be selected with the mouse, so that the clerk can copy a TXID or a location out of
// the dialog.
QLabel *value(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Any number other than 1 or 2 reads as the test environment, which is also what a missing setting
// gives, since fromSettings defaults to 0.
QString environment(int ambiente)
{
    switch (ambiente) {
    case 1:
        return QStringLiteral("produção");
    case 2:
        return QStringLiteral("pré-produção");
    default:
        return QStringLiteral("testes");
    }
}

} // namespace

PixScreen::PixScreen(db::TDatabase &database, qint64 receivable, QWidget *parent)
    : QDialog(parent), m_database(database), m_receivable(receivable)
{
    setObjectName(QStringLiteral("F_Cobranca_Pix"));
    // Raises CollectionError when the title has no row in the view. It is not wrapped in
    // whenFailing, so the error leaves the constructor and whoever opens the dialog has to handle
    // it.
    const collection::Receivable r = collection::receivable(database, receivable);
    setWindowTitle(QStringLiteral("Cobrança Pix - Título %1").arg(r.number));

    auto *layout = new QVBoxLayout(this);
    m_provider = value(this, "L_Provedor");
    m_provider->setWordWrap(true);
    layout->addWidget(m_provider);

    auto *body = new QHBoxLayout;
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Pagador:"), new QLabel(r.payer, this));
    form->addRow(QStringLiteral("Vencimento:"), new QLabel(r.dueDate.toString(QStringLiteral("dd/MM/yyyy")), this));
    form->addRow(QStringLiteral("Valor:"),
                 new QLabel(QStringLiteral("R$ ") + report::formatNumber(r.amount, QStringLiteral("#,##0.00")), this));
    m_txid = value(this, "L_Txid");
    m_location = value(this, "L_Location");
    m_status = value(this, "L_Situacao");
    m_payment = value(this, "L_Pagamento");
    m_payment->setWordWrap(true);
    form->addRow(QStringLiteral("TXID:"), m_txid);
    form->addRow(QStringLiteral("Location:"), m_location);
    form->addRow(QStringLiteral("Situação:"), m_status);
    form->addRow(QStringLiteral("Pagamento:"), m_payment);
    body->addLayout(form, 1);
    m_qr = value(this, "I_QrCode");
    m_qr->setAlignment(Qt::AlignCenter);
    // Holds room for the code even while the label only says there is none.
    m_qr->setMinimumSize(180, 180);
    body->addWidget(m_qr);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    auto *create = new QPushButton(QStringLiteral("&Gerar cobrança"), this);
    create->setObjectName(QStringLiteral("B_GerarPix"));
    create->setToolTip(QStringLiteral("Criar no provedor a cobrança Pix do título"));
    auto *consult = new QPushButton(QStringLiteral("&Consultar"), this);
    consult->setObjectName(QStringLiteral("B_ConsultarPix"));
    consult->setToolTip(QStringLiteral("Perguntar ao provedor se a cobrança foi paga"));
    auto *exit = new QPushButton(QStringLiteral("&Sair"), this);
    exit->setObjectName(QStringLiteral("B_Sair"));
    buttons->addWidget(create);
    buttons->addWidget(consult);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    // The local button named create hides the method of the same name, hence the explicit this->
    // in the call; the same goes for consult.
    connect(create, &QPushButton::clicked, this, [this] { this->create(); });
    connect(consult, &QPushButton::clicked, this, [this] { this->consult(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    // A title another bank collects has no charge: the clerk reads why at once, with
    // nothing to click for it.
    if (const QString noCharge = collection::whyNoPixCharge(r.number, r.bank); !noCharge.isEmpty()) {
        m_provider->setText(noCharge);
        create->setEnabled(false);
        consult->setEnabled(false);
    } else {
        // Buttons stay enabled even when the provider is not set: each request reads the settings
        // again, so a corrected INI file works without reopening the dialog, and until then the
        // click reports what is lacking.
        const collection::PixProvider provider = collection::PixProvider::fromSettings();
        const QString why = provider.whyNotSet();
        m_provider->setText(why.isEmpty() ? QStringLiteral("Provedor Pix: Itaú, ambiente de %1.")
                                                .arg(environment(provider.ambiente))
                                          : why);
    }
    // Runs for titles of other banks too, so a charge already stored with the receivable still
    // shows.
    showCharge();
}

void PixScreen::showCharge()
{
    // Read afresh on each call, which is how a status or code just stored by create or consult
    // reaches the labels.
    const collection::PixState pix = collection::storedPix(m_database, m_receivable);
    const QString none = QStringLiteral("—");
    m_txid->setText(pix.txid.isEmpty() ? none : pix.txid);
    m_location->setText(pix.location.isEmpty() ? none : pix.location);
    m_status->setText(pix.status.isEmpty() ? QStringLiteral("sem cobrança Pix") : pix.status);
    // Without a code there is nothing to draw: the old picture is removed, so that no earlier code
    // stays on screen, and the text takes its place.
    if (pix.qrCode.isEmpty()) {
        m_qr->setPixmap(QPixmap());
        m_qr->setText(QStringLiteral("sem QR Code"));
        return;
    }
    // Drawing can fail on a stored text that does not fit a QR code; the failure is then handled
    // here and the other fields, already set, remain.
    collection::whenFailing([&] {
        QImage qr;
        quira::collection::DesenharQRCode(pix.qrCode, qr);
        // Enlarged by a whole factor and without smoothing, which keeps the edges of the modules
        // sharp for a camera: an image of 33 by 33 pixels becomes 132 by 132.
        m_qr->setPixmap(QPixmap::fromImage(
            qr.scaled(qr.size() * kModulePixels, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    });
}

void PixScreen::create()
{
    // On success the payment line is emptied, because it may still tell the result of a
    // consultation made before this charge. On failure the fields keep what they showed.
    if (collection::whenFailing([this] { collection::createPixCharge(m_database, m_receivable); })) {
        m_payment->clear();
        showCharge();
    }
}

void PixScreen::consult()
{
    // Declared outside the lambda so that the result outlives it. If the request fails, the method
    // returns before reading it and the dialog stays as it was.
    collection::PixPayment paid;
    if (!collection::whenFailing([&] { paid = collection::consultPixCharge(m_database, m_receivable); }))
        return;
    showCharge();
    // The charge counts as paid only with both a valid time and an end-to-end id; the status text
    // does not decide it. With either one absent, the clerk reads that it is not paid yet.
    if (!paid.paidAt.isValid() || paid.endToEndId.isEmpty()) {
        m_payment->setText(QStringLiteral("Ainda não paga."));
        return;
    }
    // The time is converted to the workstation's zone before it is shown, and the amount goes from
    // double to Currency so that it is formatted like the title's own value above.
    m_payment->setText(QStringLiteral("Paga em %1: R$ %2 (%3)")
                           .arg(paid.paidAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                report::formatNumber(rtl::Currency::fromDouble(paid.amount), QStringLiteral("#,##0.00")),
                                paid.endToEndId));
}

} // namespace host
