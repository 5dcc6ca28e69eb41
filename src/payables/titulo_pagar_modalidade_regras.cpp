// The checks a payment-modality row passes before it is posted, whichever screen posts
// it: the paying bank's Pix rules and favoured tax-id check, the total against the
// title, the typed line's amount, and the per-bank account and bar-code rules. Each
// refusal shows its box and ends the post silently, the row still in edit.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_modalidade.h"
#include "src/payables/titulo_pagar_modalidade_destino.h"

#include "platform/db/field.h"
#include "platform/pixkit/brcode.h"
#include "platform/report/display_format.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/currency.h"
#include "platform/vcl/dialogs.h"
#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"
#include "src/common/rotinas.h"
#include "src/common/rotinas_globais.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QWidget>

namespace quira::payables {

namespace {

// Says whether the bank runs the Pix key and QR code rules at all, and whether the account kind is
// among their required fields.
enum class Pix { Nenhuma, ComTipoConta, SemTipoConta };
// Says when the tax-id check runs in relation to the Pix rules, which decides the message shown
// first when both would refuse. NoFim is matched by neither call around the Pix rules; that bank's
// check is made in the Sicoob step at the end.
enum class Documento { Nenhum, DepoisDoPix, AntesDoPix, NoFim };

// Whether the favoured tax-id check runs for a modality and service type.
using Condicao = bool (*)(int modalidade, const QString &finalidade);

// Both ends are included: 16 and 18 are both within 16 to 18.
bool entre(int v, int de, int ate) { return v >= de && v <= ate; }

// One line per paying bank. `condicao` gets the modality as a number and the service type as text,
// and answers true when the favoured party's tax id must be checked.
struct RegraBanco {
    int banco;
    Pix pix;
    Documento documento;
    Condicao condicao;
    // The order of the Pix key rules a to e.
    const char *ordemChave;
};

// Only the first line of the paying bank applies; a bank not listed runs none of it.
const RegraBanco kRegrasBanco[] = {
    {237, Pix::ComTipoConta, Documento::DepoisDoPix, [](int, const QString &) { return true; }, "abcde"},
    {399, Pix::Nenhuma, Documento::DepoisDoPix,
     [](int, const QString &f) { return f.trimmed() != QLatin1String("22"); }, ""},
    {1, Pix::Nenhuma, Documento::DepoisDoPix,
     [](int m, const QString &) { return !(m == 11 || entre(m, 16, 18) || entre(m, 21, 24)); }, ""},
    {275, Pix::Nenhuma, Documento::DepoisDoPix,
     [](int m, const QString &) { return !(entre(m, 16, 18) || entre(m, 22, 27)); }, ""},
    {409, Pix::Nenhuma, Documento::DepoisDoPix, [](int m, const QString &) { return !entre(m, 5, 7); }, ""},
    {341, Pix::SemTipoConta, Documento::AntesDoPix,
     [](int m, const QString &) {
         // For this bank, modalities 16 to 19, 22, 25, 27 and 28 go without the tax-id check; 20
         // or 45, for example, get it.
         return !(entre(m, 16, 19) || m == 22 || m == 25 || m == 27 || m == 28);
     },
     "adbce"},
    {756, Pix::Nenhuma, Documento::NoFim, [](int, const QString &) { return true; }, ""},
};

// Null for a bank outside the table, which the caller takes as no Pix rule and no tax-id check
// from it.
const RegraBanco *regraDoBanco(int banco)
{
    for (const RegraBanco &r : kRegrasBanco)
        if (r.banco == banco)
            return &r;
    return nullptr;
}

// The abort is an exception, so nothing after a call to this runs and the post does not happen.
// The focus is therefore moved before it, and only to a control that is visible and enabled.
[[noreturn]] void recusa(const QString &texto, vcl::MsgType tipo, QWidget *foco = nullptr)
{
    vcl::MessageDlg(texto, tipo, vcl::mbOK);
    if (foco && foco->isEnabled() && foco->isVisible())
        foco->setFocus();
    rtl::Abort();
}

// A short-lived view of the row being posted. It keeps a reference to the dataset and must not
// outlive it. Its methods are const because the view itself does not change, yet they can write to
// the row's fields.
class Linha {
public:
    explicit Linha(db::TDataSet &ds) : m_ds(ds) {}
    db::TField *f(const char *nome) const { return m_ds.FieldByName(QLatin1String(nome)); }
    QString texto(const char *nome) const { return f(nome)->AsString(); }
    // Null and empty text both count as empty; a text of blanks does not.
    bool vazio(const char *nome) const { return f(nome)->IsNull() || f(nome)->AsString().isEmpty(); }
    // Text that is not a number, or a null field, gives 0, so a caller that must tell a missing
    // bank from a code tests IsNull as well.
    int numero(const char *nome) const { return f(nome)->AsString().trimmed().toInt(); }
    // Turns "1" into "01" and "2" into "02" and leaves anything else alone, so running it twice on
    // a row changes nothing more.
    void contaComDoisDigitos() const
    {
        const QString t = texto("TIPO_CONTA");
        if (t == QLatin1String("1") || t == QLatin1String("2"))
            f("TIPO_CONTA")->SetAsString(u'0' + t);
    }

private:
    db::TDataSet &m_ds;
};

// Applies the rules in the order of the bank's string. The first one broken ends the post, so the
// order settles which message the clerk sees: "abcde" tests the e-mail and the length before the
// account kind is rewritten, "adbce" rewrites it right after the first rule.
void regrasChavePix(const Linha &l, const RegraBanco &r)
{
    const bool comTipoConta = r.pix == Pix::ComTipoConta;
    for (const char *p = r.ordemChave; *p; ++p) {
        switch (*p) {
        case 'a':
            // Catches only a type without a key. A key without a type passes here and is refused
            // by rule e.
            if (!l.f("TIPO_CHAVE")->IsNull() && l.vazio("CHAVE_PIX"))
                recusa(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."),
                       vcl::MsgType::Warning);
            break;
        case 'b':
            if (l.texto("TIPO_CHAVE") == QLatin1String("02") && !l.texto("CHAVE_PIX").contains(u'@'))
                recusa(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."),
                       vcl::MsgType::Error);
            break;
        case 'c': {
            // Measured without the blanks around it, and by length alone: a CNPJ typed with its
            // punctuation has 18 characters and is refused.
            const int tamanho = int(l.texto("CHAVE_PIX").trimmed().size());
            if (l.texto("TIPO_CHAVE") == QLatin1String("03") && tamanho != 14 && tamanho != 11)
                recusa(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."),
                       vcl::MsgType::Error);
            break;
        }
        case 'd':
            l.contaComDoisDigitos();
            break;
        case 'e':
            // The account kind is required only of a bank marked ComTipoConta, and the message is
            // chosen by the same flag so that it names just the fields that were tested.
            if (l.vazio("TIPO_CHAVE") || l.vazio("CHAVE_PIX") || l.vazio("FINALIDADE_DOC")
                || (comTipoConta && l.vazio("TIPO_CONTA")))
                recusa(comTipoConta ? QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de "
                                                     "serviço são obrigatórios para a modalidade 45.\r\nFavor Verificar!")
                                    : QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são "
                                                     "obrigatórios para a modalidade 45.\r\nFavor Verificar!"),
                       vcl::MsgType::Warning);
            break;
        }
    }
}

// The required fields are tested before the code is read, so an empty QR code gets the message
// about missing fields and not one about a malformed text.
void regrasQrCode(const Linha &l, const RegraBanco &r)
{
    const bool comTipoConta = r.pix == Pix::ComTipoConta;
    l.contaComDoisDigitos();
    if (l.vazio("PIX_QRCODE") || l.vazio("FINALIDADE_DOC") || (comTipoConta && l.vazio("TIPO_CONTA")))
        recusa(comTipoConta ? QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios "
                                             "para a modalidade 47.\r\nFavor Verificar!")
                            : QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a "
                                             "modalidade 47.\r\nFavor Verificar!"),
               vcl::MsgType::Warning);
    // A text cut or mistyped in the copy would be refused by the bank: the CRC tells.
    const QByteArray texto = l.texto("PIX_QRCODE").trimmed().toUtf8();
    pixkit::BRCodeView lido;
    // The reader returns null when the text is well formed, otherwise the reason, which goes into
    // the message. What it read is not used here; only the verdict matters.
    if (const char *motivo = pixkit::lerBRCode(std::string_view(texto.constData(), size_t(texto.size())), lido))
        recusa(QStringLiteral("O Pix QR-CODE não pode ser pago: %1. Copie de novo o texto do QR Code.\r\nFavor "
                              "Verificar!")
                   .arg(QString::fromUtf8(motivo)),
               vcl::MsgType::Warning);
}

void regrasCodigoBarras(const Linha &l)
{
    if (l.vazio("CODIGO_BARRA_BOLETO"))
        recusa(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."),
               vcl::MsgType::Error);
    // A date held as zero counts as missing, the same as a null one.
    const auto semData = [&l](const char *nome) { return l.f(nome)->IsNull() || l.f(nome)->AsFloat() == 0; };
    if (semData("DATA_VENCIMENTO_BOLETO"))
        recusa(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."),
               vcl::MsgType::Error);
    if (semData("DATA_PAGAMENTO_BOLETO"))
        recusa(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."),
               vcl::MsgType::Error);
}

// Rounded to cents the way the text "0.00" does it.
rtl::Currency centavos(const db::TField *f) { return f->AsCurrency().rounded(2, rtl::Rounding::HalfAwayFromZero); }

QString reais(const rtl::Currency &valor) { return QStringLiteral("R$ ") + report::formatNumber(valor, QStringLiteral("#,##0.00")); }

// Why a slip is not taken for the title, and how the clerk goes on: the slip's amount
// beside the title's, and what the row would pay for it.
QString valorDoBoletoDiferente(const rtl::Currency &boleto, const rtl::Currency &pago, const rtl::Currency &titulo,
                               const rtl::Currency &aberto, const rtl::Currency &atualizado)
{
    return QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do "
                          "Boleto.\rO boleto vale %1; o título vale %2, em aberto %3, atualizado %4. Este pagamento "
                          "pagaria %5 pelo boleto.\rConfira o código de barras ou a linha digitável. Se o boleto "
                          "estiver certo, acerte o valor do título (ou seu desconto, juros e multa) para o valor do "
                          "boleto antes de gravar o pagamento.")
        .arg(reais(boleto), reais(titulo), reais(aberto), reais(atualizado), reais(pago));
}

// Compares the text exactly: "01" is in a list that holds "01", but "1" is not.
bool umaDe(const QString &v, std::initializer_list<const char *> lista)
{
    for (const char *x : lista)
        if (v == QLatin1String(x))
            return true;
    return false;
}

} // namespace

// Runs only when the validar_cnpj_cpf setting is 1. A row with neither name nor number passes; a
// name without a number is refused. Type "J" is checked as a CNPJ, and any other type, an empty
// one included, as a CPF.
void TF_Titulo_Pagar_Detalhe::ValidaCnpjCpfFavorecido()
{
    if (common::ValorConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() != 1)
        return;
    const Linha l(Q_Titulo_Modalidade);
    const QString numero = l.texto("CNPJ_CPF_FAVORECIDO").trimmed();
    if (l.texto("RAZAO_SOCIAL_FAVORECIDO").trimmed().isEmpty() && numero.isEmpty())
        return;
    if (l.texto("TIPO_PESSOA_FAVORECIDO") == QLatin1String("J")) {
        CheckCGC1->setCGC(numero);
        if (numero.isEmpty() || !CheckCGC1->Valid())
            recusa(QStringLiteral("CNPJ do Favorecido inválido !"), vcl::MsgType::Error);
    } else {
        CheckCPF1->setCPF(numero);
        if (numero.isEmpty() || !CheckCPF1->Valid())
            recusa(QStringLiteral("CPF do Favorecido inválido !"), vcl::MsgType::Error);
    }
}

// The steps run in order and the first refusal ends the post. Some of them also write to the row
// (account kind, check digits, bar code, paying bank), so a row refused late stays in edit with
// the changes made by the earlier steps.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(db::TDataSet &ds)
{
    // Comes first, so a row held by a batch or by an approval is refused before any later step
    // changes its fields.
    GuardaDestinoDaLinha(ds);
    const Linha l(ds);
    modality::TF_Titulo_Pagar_Detalhe_Modalidade *tela = m_modalidade.get();
    const int banco = l.numero("CODIGO_BANCO_MODALIDADE");
    const QString modalidade = l.texto("MODALIDADE_PAGAMENTO");
    const int codigo = modalidade.trimmed().toInt();

    // 1 to 4: the paying bank's Pix rules and the favoured party's tax id.
    if (const RegraBanco *r = l.f("CODIGO_BANCO_MODALIDADE")->IsNull() ? nullptr : regraDoBanco(banco)) {
        // Decided once, before the Pix rules, and used on either side of them; at most one of the
        // two calls runs for a bank.
        const bool documento = r->condicao(codigo, l.texto("FINALIDADE_DOC"));
        if (documento && r->documento == Documento::AntesDoPix)
            ValidaCnpjCpfFavorecido();
        if (r->pix != Pix::Nenhuma && codigo == 45)
            regrasChavePix(l, *r);
        if (r->pix != Pix::Nenhuma && codigo == 47)
            regrasQrCode(l, *r);
        if (documento && r->documento == Documento::DepoisDoPix)
            ValidaCnpjCpfFavorecido();
    }
    // 5: the bar code cut by its layout.
    if (tela)
        tela->SetaValorCampoBoleto(true);

    // 6: the rows open on the title may not exceed its net value.
    const rtl::Currency aberto = abertoModalidades();
    // The stored total still holds the old amount of a row in edit, so that is taken out before
    // the new one is added. With 900 open, changing a row from 300 to 400 gives 1000, while
    // inserting one of 200 gives 1100; a title of 1000 net takes the first and refuses the second.
    const rtl::Currency valor = l.f("VALOR")->AsCurrency();
    const rtl::Currency total = ds.State() == db::dsEdit
                                    ? aberto - rtl::Currency::fromDouble(l.f("VALOR")->OldValue().toDouble()) + valor
                                    : valor + aberto;
    // Both sides are rounded to cents by the same function, so a binary remainder far below a cent
    // cannot refuse a total equal to the net value.
    if (ArredondaValor(2, campo("VALOR_LIQUIDO")->AsFloat()) < ArredondaValor(2, total.toDouble()))
        recusa(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), vcl::MsgType::Warning,
               tela ? tela->EditValorDaPagina() : nullptr);

    // 7: a typed line's amount must be one of the title's.
    const rtl::Currency documento = centavos(l.f("VALOR_DOCUMENTO"));
    // Skipped when the supplier's bank is 33 or the slip states no amount. Otherwise matching any
    // one of the three values is enough: a slip of 950 passes for a title of 1000 whose updated
    // value is 950.
    if (l.numero("CODIGO_BANCO_FORNECEDOR") != 33 && documento > rtl::Currency()
        && documento != centavos(campo("VALOR")) && documento != centavos(campo("VALOR_ABERTO"))
        && documento != centavos(campo("VALOR_ATUALIZADO")))
        recusa(valorDoBoletoDiferente(documento, centavos(l.f("VALOR")), centavos(campo("VALOR")),
                                      centavos(campo("VALOR_ABERTO")), centavos(campo("VALOR_ATUALIZADO"))),
               vcl::MsgType::Warning, tela ? tela->ListaModalidadeDaPagina() : nullptr);

    // 8: Bradesco's "31" takes its digits from the account itself.
    if (l.numero("CODIGO_BANCO_FORNECEDOR") == 237 && modalidade == QLatin1String("31")) {
        // The account must come without dots or hyphens, because both digits are then computed
        // from the agency and account texts and replace whatever the row held.
        const QString conta = l.texto("CONTA_CORRENTE_FORNECEDOR");
        if (conta.contains(u'.') || conta.contains(u'-'))
            recusa(QStringLiteral("Atenção! A Conta Corrente informada(") + conta
                       + QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"),
                   vcl::MsgType::Warning);
        l.f("DIGITO_AGENCIA_FORNECEDOR")->SetAsString(common::DigitoConta(l.texto("CODIGO_AGENCIA_FORNECEDOR")));
        l.f("DIGITO_CONTA_FORNECEDOR")->SetAsString(common::DigitoConta(conta));
    }

    // 9: the paying bank.
    if (l.f("CODIGO_BANCO_MODALIDADE")->IsNull())
        recusa(QStringLiteral("É necessário informar o Banco! "), vcl::MsgType::Error);
    // An empty supplier bank reads as 0. It therefore differs from the paying bank, which fails
    // the same-bank rules below and passes the different-bank one.
    const int fornecedor = l.numero("CODIGO_BANCO_FORNECEDOR");
    if (banco == 399 && umaDe(modalidade, {"01", "02", "05", "07", "34", "30"}) && fornecedor != banco)
        recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"),
               vcl::MsgType::Warning);
    if (banco == 399 && umaDe(modalidade, {"03", "31"}) && fornecedor == banco)
        recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"),
               vcl::MsgType::Warning);
    if (banco == 409 && umaDe(modalidade, {"02", "03", "04"}) && fornecedor != 409)
        recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco "
                              "409-Unibanco!."),
               vcl::MsgType::Warning);
    // For paying bank 33 the bar code is kept only for modalities 11, 30 and 31; for the others it
    // is erased without a message.
    if (banco == 33 && !umaDe(modalidade, {"11", "30", "31"}))
        l.f("CODIGO_BARRA_BOLETO")->Clear();
    // Fills CODIGO_BANCO from the modality's bank only when it is empty, so a bank already chosen
    // is kept.
    const auto bancoDoBoleto = [&l] {
        if (l.f("CODIGO_BANCO")->IsNull())
            l.f("CODIGO_BANCO")->SetValue(l.f("CODIGO_BANCO_MODALIDADE")->Value());
    };
    if (banco == 237 && tela && tela->leiaute_pagfor == QLatin1String("CNAB 240")) {
        bancoDoBoleto();
        if (modalidade == QLatin1String("11"))
            regrasCodigoBarras(l);
    }

    // 10: Sicoob.
    if (banco == 756) {
        // This is where the bank marked NoFim has its tax-id check, after the total and the slip's
        // amount were accepted.
        ValidaCnpjCpfFavorecido();
        bancoDoBoleto();
        if (modalidade == QLatin1String("11"))
            regrasCodigoBarras(l);
        // Outside modality 16 the reference and the INSS parameter are cleared together, the
        // looked-up code and description along with the key, so the row does not go on showing a
        // parameter it no longer names.
        if (modalidade != QLatin1String("16"))
            for (const char *c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"})
                l.f(c)->Clear();
    }
}

} // namespace quira::payables
