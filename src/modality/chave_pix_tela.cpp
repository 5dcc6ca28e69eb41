// The Pix key on the four pages that take one (Itaú, Bradesco CNAB 240, Sofisa, Banrisul):
// each page's kind radio and key memo follow the same typing and leaving rules; the
// Banrisul clearing chamber opens its Pix panel, and a Pix key locks the supplier's
// account there.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/common/rotinas_globais.h"
#include "src/framework/modo_edicao.h"
#include "src/modality/chave_pix.h"
#include "src/modality/modalidade_interno.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>

namespace quira::modality {

namespace {

using Tela = TF_Titulo_Pagar_Detalhe_Modalidade;

struct PaginaChave {
    const char *radio, *memo;
    void (Tela::*mudaTipo)(QObject *);
    void (Tela::*tecla)(QObject *, QChar &);
    void (Tela::*saida)(QObject *);
};

const PaginaChave kPaginasChave[] = {
    {"cxTipoChave", "memoChave", &Tela::cxTipoChavePropertiesChange, &Tela::memoChaveKeyPress, &Tela::memoChaveExit},
    {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", &Tela::cxDBRG_tipo_chave_pixPropertiesChange,
     &Tela::DBM_chave_pixKeyPress, &Tela::DBM_chave_pixExit},
    {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", &Tela::ckb_Sofisa_tipo_chave_pixPropertiesChange,
     &Tela::edt_Sofisa_chave_pixKeyPress, &Tela::edt_Sofisa_chave_pixExit},
    {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", &Tela::ckb_Barisul_tipo_chave_pixPropertiesChange,
     &Tela::edt_Banrisul_chave_pixKeyPress, &Tela::edt_Banrisul_chave_pixExit},
};

// The memo's longest key, set by its kind radio (none before the radio first shows a kind).
const char *const kTamanhoMaximo = "quiraTamanhoMaximoChave";
// The radio's item when the user pressed one of its buttons, to tell a change from a
// click on the item already chosen.
const char *const kItemAntes = "quiraItemAntes";

const QString kSomentePix =
    QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
constexpr int kCamaraPix = 2;
constexpr int kTiposComChave = 4;

const char *const kContaBanrisul[] = {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                                      "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                                      "edtBanrisulDigitoContaCorrenteFornecedor"};

// The control's own Enabled flag, whatever its panel's.
bool habilitadoProprio(const QWidget *w) { return w && !w->testAttribute(Qt::WA_ForceDisabled); }

} // namespace

void Tela::ligaChavesPix()
{
    for (const PaginaChave &p : kPaginasChave) {
        auto *radio = controle<vcl::TRadioGroup>(QString::fromLatin1(p.radio));
        QWidget *memo = controle(QString::fromLatin1(p.memo));
        if (!radio || !memo)
            continue;
        // The longest key follows the kind the radio shows, also when a row brings it; only
        // the user's change runs the change handler.
        connect(radio, &vcl::TRadioGroup::itemIndexChanged, memo, [memo](int item) {
            memo->setProperty(kTamanhoMaximo, TamanhoMaximoChavePix(TipoChavePixDoItem(item)));
        });
        for (int i = 0; i < radio->count(); ++i) {
            QRadioButton *b = radio->button(i);
            connect(b, &QAbstractButton::pressed, radio,
                    [radio] { radio->setProperty(kItemAntes, radio->itemIndex()); });
            connect(b, &QAbstractButton::clicked, this, [this, radio, p] {
                const QVariant antes = radio->property(kItemAntes);
                radio->setProperty(kItemAntes, QVariant());
                if (!antes.isValid() || antes.toInt() != radio->itemIndex())
                    vcl::guarded(radio, [&] { (this->*p.mudaTipo)(radio); });
            });
        }
        // A key is one line: Tab leaves the memo as it leaves every other field.
        if (auto *texto = qobject_cast<QPlainTextEdit *>(memo))
            texto->setTabChangesFocus(true);
        vcl::events(memo).OnKeyPress = [this, p](QObject *s, QChar &k) { (this->*p.tecla)(s, k); };
        vcl::events(memo).OnExit = [this, p](QObject *s) { (this->*p.saida)(s); };
    }
    for (const char *n : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        if (auto *radio = controle<vcl::TRadioGroup>(QString::fromLatin1(n)))
            for (int i = 0; i < radio->count(); ++i)
                connect(radio->button(i), &QAbstractButton::clicked, this,
                        [this, radio] { vcl::guarded(radio, [&] { rgpBanrisulCamaraCompensacaoClick(radio); }); });
    if (auto *tipo = controle<vcl::TRadioGroup>(QStringLiteral("ckb_Banrisul_tipo_chave_pix")))
        for (int i = 0; i < tipo->count(); ++i)
            connect(tipo->button(i), &QAbstractButton::clicked, this,
                    [this, tipo] { vcl::guarded(tipo, [&] { ckb_Banrisul_tipo_chave_pixClick(tipo); }); });
}

// --- the kind radios

void Tela::mudaTipoChave(const char *radio, const char *memo, bool limpaChave)
{
    auto *r = controle<vcl::TRadioGroup>(QString::fromLatin1(radio));
    QWidget *m = controle(QString::fromLatin1(memo));
    if (!r || !m)
        return;
    m->setProperty(kTamanhoMaximo, TamanhoMaximoChavePix(TipoChavePixDoItem(r->itemIndex())));
    if (limpaChave && emEdicao())
        poeCampo("CHAVE_PIX", QString());
}

void Tela::cxTipoChavePropertiesChange(QObject *) { mudaTipoChave("cxTipoChave", "memoChave", true); }
void Tela::cxDBRG_tipo_chave_pixPropertiesChange(QObject *)
{
    mudaTipoChave("cxDBRG_tipo_chave_pix", "DBM_chave_pix", false);
}
void Tela::ckb_Sofisa_tipo_chave_pixPropertiesChange(QObject *)
{
    mudaTipoChave("ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false);
}
void Tela::ckb_Barisul_tipo_chave_pixPropertiesChange(QObject *)
{
    mudaTipoChave("ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false);
}

// --- typing and leaving a key memo

void Tela::teclaChave(const char *radio, const char *memo, QChar &key)
{
    auto *r = controle<vcl::TRadioGroup>(QString::fromLatin1(radio));
    auto *m = controle<vcl::TDBMemo>(QString::fromLatin1(memo));
    // Tab moves on before any key rule sees it.
    if (!r || !m || key == u'\t')
        return;
    if (!AceitaTeclaChavePix(TipoChavePixDoItem(r->itemIndex()), key)) {
        key = QChar();
        return;
    }
    // The memo holds no more than its kind's longest key.
    const QVariant tamanho = m->property(kTamanhoMaximo);
    const bool escreve = key.unicode() >= 0x20;
    if (escreve && tamanho.isValid()
        && m->toPlainText().size() - m->textCursor().selectedText().size() >= tamanho.toInt())
        key = QChar();
}

void Tela::saidaChave(const char *radio, const char *memo)
{
    auto *r = controle<vcl::TRadioGroup>(QString::fromLatin1(radio));
    auto *m = controle<vcl::TDBMemo>(QString::fromLatin1(memo));
    if (!r || !m)
        return;
    const SaidaChavePix saida = VerificaChavePix(TipoChavePixDoItem(r->itemIndex()), m->toPlainText());
    if (!saida.recusa.isEmpty()) {
        vcl::MessageDlg(saida.recusa, vcl::MsgType::Error, vcl::mbOK);
        rtl::Abort();
    }
    if (saida.chave == m->toPlainText())
        return;
    if (db::TField *f = campo(QStringLiteral("CHAVE_PIX")); f && emEdicao())
        f->SetAsString(saida.chave);
}

void Tela::preencheChaveDoCadastro()
{
    db::TField *tipo = campo(QStringLiteral("TIPO_CHAVE"));
    db::TField *chave = campo(QStringLiteral("CHAVE_PIX"));
    const QVariant fornecedor = valorTitulo(QStringLiteral("Codigo_Fornecedor"));
    auto doCadastro = [&](db::TField *f, const char *coluna) {
        if (!f || !interno::vazio(f))
            return false;
        f->SetValue(common::BuscaValor(QStringLiteral("QUIRA_MAT.FORNECEDOR"), QString::fromLatin1(coluna),
                                       QStringLiteral("codigo_fornecedor"), {}, fornecedor));
        return true;
    };
    const bool chaveDoCadastro = doCadastro(chave, "CHAVE_PIX");
    doCadastro(tipo, "TIPO_CHAVE");
    // A register kept by other hands may hold a CPF with its dots or a telephone without
    // its country code: the row takes the key as its memo would. One that is no key of
    // its kind stays as it is, for the memo and the save to refuse by name.
    if (chaveDoCadastro && tipo && !chave->IsNull())
        chave->SetAsString(ChavePixComoGuardada(TipoChavePixDoCodigo(tipo->AsString()), chave->AsString()));
}

void Tela::memoChaveKeyPress(QObject *, QChar &key) { teclaChave("cxTipoChave", "memoChave", key); }
void Tela::memoChaveExit(QObject *) { saidaChave("cxTipoChave", "memoChave"); }
void Tela::DBM_chave_pixKeyPress(QObject *, QChar &key) { teclaChave("cxDBRG_tipo_chave_pix", "DBM_chave_pix", key); }
void Tela::DBM_chave_pixExit(QObject *) { saidaChave("cxDBRG_tipo_chave_pix", "DBM_chave_pix"); }
void Tela::edt_Sofisa_chave_pixKeyPress(QObject *, QChar &key)
{
    teclaChave("ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", key);
}
void Tela::edt_Sofisa_chave_pixExit(QObject *) { saidaChave("ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"); }
void Tela::edt_Banrisul_chave_pixKeyPress(QObject *, QChar &key)
{
    teclaChave("ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", key);
}
void Tela::edt_Banrisul_chave_pixExit(QObject *)
{
    saidaChave("ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix");
}

// --- Banrisul: the clearing chamber and the key kind

void Tela::rgpBanrisulCamaraCompensacaoClick(QObject *)
{
    // Both chambers' clicks come here; Banrisul's radio is the one read.
    auto *camara = controle<vcl::TRadioGroup>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    if (!camara)
        return;
    const bool pix = camara->itemIndex() == kCamaraPix;
    if (habilitadoProprio(camara)) {
        for (const char *n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            if (QWidget *w = controle(QString::fromLatin1(n)))
                w->setEnabled(pix);
        framework::ModoEdicaoControle(controle(QStringLiteral("edt_Banrisul_chave_pix")), pix);
    }
    const QString modalidade = Modalidade();
    const bool modalidadePix = !modalidade.isEmpty() && QStringLiteral("45").contains(modalidade);
    if (!modalidadePix && emEdicao()) {
        poeCampo("CHAVE_PIX", QVariant());
        poeCampo("TIPO_CHAVE", QVariant());
    }
    if (pix && !modalidadePix) {
        vcl::MessageBox(kSomentePix, vcl::kCaptionOpcaoNaoDisponivel, vcl::MsgType::Information, vcl::mbOK);
        rtl::Abort();
    }
}

void Tela::ckb_Banrisul_tipo_chave_pixClick(QObject *)
{
    auto *tipo = controle<vcl::TRadioGroup>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    const int item = tipo ? tipo->itemIndex() : -1;
    const bool chave = habilitadoProprio(tipo) && item >= 0 && item < kTiposComChave;
    for (const char *n : kContaBanrisul)
        framework::ModoEdicaoControle(controle(QString::fromLatin1(n)), !chave);
    if (QWidget *b = controle(QStringLiteral("btnBanrisulBancoFornecedor")))
        b->setEnabled(!chave);
}

} // namespace quira::modality
