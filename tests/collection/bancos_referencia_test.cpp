// What every bank plug-in gives for a set of titles, held against a recorded reference:
// the name, the nosso-número digit, the bar code, the typed line, the boleto's box texts
// and the answers of the file operations. The FEBRABAN checker and the worked examples
// say the outputs are valid; this says they stay the same character for character.

#include "src/collection/banco_registry.h"
#include "src/collection/cobranca.h"
#include "src/collection/exception.h"
#include "src/collection/titulo.h"

#include "sample_titles.h"
#include "tests/collection/referencia.h"

#include <gtest/gtest.h>

#include <functional>

namespace bancos_referencia_test {

using namespace quira::collection;

namespace {


using samples::Variacao;

// Each one moves something that at least one bank reads.
const std::vector<Variacao> &variacoes()
{
    // The names and their order go into the output lines, so renaming, moving or adding an entry
    // changes the result held against the reference. Each function alters a title that
    // samples::fill has already completed; "base" leaves it as filled.
    static const std::vector<Variacao> v = {
        {"base", [](TcbTitulo &) {}},
        {"digito impresso", [](TcbTitulo &t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; }},
        {"regra padrao, uso em branco",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1; t.Cedente->ContaBancaria->UsoBanco = " "; }},
        {"uso do banco", [](TcbTitulo &t) { t.Cedente->ContaBancaria->UsoBanco = " 12 "; }},
        {"correspondente 320",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "320";
                            t.Cedente->ContaBancaria->CodigoAgenciaCorrespondente = "77"; }},
        {"correspondente 422", [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "422"; }},
        {"correspondente 422, ano do processamento",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "422"; t.DataDocumento = QDate();
                            // With the document date cleared, the processing date is the one left
                            // to supply a year.
                            t.DataProcessamento = QDate(2024, 12, 30); }},
        {"correspondente 422 sem datas",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "422"; t.DataDocumento = QDate();
                            // An invalid QDate stands for an absent date; here the document and
                            // due dates are both absent.
                            t.DataVencimento = QDate(); }},
        {"correspondente 229", [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "229"; }},
        {"correspondente 707", [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "707"; }},
        {"correspondente 637, digito de um",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "637";
                            t.Cedente->ContaBancaria->NumeroConta = "123456"; }},
        {"correspondente 637, digito de dois",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "637";
                            t.Cedente->ContaBancaria->DigitoConta = "12"; }},
        {"sem registro", [](TcbTitulo &t) { t.CobrancaRegistrada = 0; t.TipoImpressaoBoleto = 2; }},
        {"registro 2", [](TcbTitulo &t) { t.CobrancaRegistrada = 2; }},
        {"cedente de 7, convenio de 7",
         [](TcbTitulo &t) { t.Cedente->Cedente7posicoes = true; t.Cedente->CodigoConvenio = "1234567"; }},
        {"numeros longos",
         [](TcbTitulo &t) { t.NossoNumero = "98765432109876543210"; t.Cedente->CodigoCedente = "123456789012";
                            t.Carteira = "7"; t.Cedente->CodigoConvenio = "123456789"; }},
        {"numeros curtos", [](TcbTitulo &t) { t.NossoNumero = "7"; t.Carteira = "1"; t.Cedente->CodigoCedente = "45"; }},
        {"cedente de zeros, sem digitos",
         [](TcbTitulo &t) { t.Cedente->CodigoCedente = "0"; t.Parcela = ""; t.Cedente->ContaBancaria->DigitoAgencia = "";
                            t.Cedente->DigitoCodigoCedente = ""; }},
        {"conta longa",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->NumeroConta = "1234567890";
                            t.Cedente->ContaBancaria->DigitoConta = "12";
                            t.Cedente->ContaBancaria->CodigoAgencia = "12345"; }},
        {"sem vencimento", [](TcbTitulo &t) { t.DataVencimento = QDate(); }},
        {"duplicata mercantil", [](TcbTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil; }},
        {"nosso numero com letra", [](TcbTitulo &t) { t.NossoNumero = "12A45"; }},
    };
    return v;
}

// The prefix is also what linhasDoBanco looks for to tell a failed bar code from a real one, so
// the two must change together.
QString falha(const Exception &e)
{
    return QStringLiteral("erro: ") + e.message();
}

// Turns a collection Exception into text, so a refusal is recorded as an output like any other.
// Other exception types pass through and fail the test.
QString tentar(const std::function<QString()> &f)
{
    try {
        return f();
    } catch (const Exception &e) {
        return falha(e);
    }
}

// The lines of one bank: its name and file answers, then every variation.
QStringList linhasDoBanco(const QString &banco)
{
    QStringList l;
    // Four columns separated by tabs: bank, variation, item and value. A dash in the second column
    // marks a line that belongs to no variation.
    const auto linha = [&](const QString &onde, const QString &o_que, const QString &valor) {
        l << banco + u'\t' + onde + u'\t' + o_que + u'\t' + valor;
    };
    linha("-", "nome", tentar([&] { return DespacharGetNomeBanco(banco); }));
    // The same collection object and one-line list serve both file operations, remessa first.
    TcbCobranca cobranca;
    QStringList arquivo{"linha"};
    linha("-", "remessa", tentar([&] { return DespacharGerarRemessa(banco, cobranca, arquivo) ? "sim" : "nao"; }));
    linha("-", "retorno", tentar([&] { return DespacharLerRetorno(banco, cobranca, arquivo) ? "sim" : "nao"; }));

    for (const Variacao &v : variacoes()) {
        // A fresh title for each variation keeps one change from leaking into the next. The
        // variation comes after fill, which could otherwise overwrite it.
        TcbTitulo t;
        samples::fill(t, banco);
        v.aplicar(t);
        const QString onde = QString::fromUtf8(v.nome);
        linha(onde, "digito", tentar([&] { return t.DigitoNossoNumero(); }));
        linha(onde, "campo livre", tentar([&] { return DespacharGetCampoLivreCodigoBarra(t); }));
        // Declared outside the lambda because the typed line is worked out from it afterwards.
        TcbCobCodBar codigo;
        const QString barras = tentar([&] { codigo = t.CodigoBarra(); return codigo.Codigo; });
        linha(onde, "codigo", barras);
        // Without a bar code there is nothing to derive the typed line from, so a failure leaves
        // out both this line and the ASBACE key.
        if (!barras.startsWith(QLatin1String("erro: "))) {
            linha(onde, "linha", tentar([&] { return codigo.LinhaDigitavel(); }));
            linha(onde, "asbace", t.ChaveASBACE);
        }
        // The starting texts are markers: a box that still reads AG was not touched by the bank,
        // which differs from one it emptied.
        QString agencia = "AG", nosso = "NN", carteira = "CA", especie = "ES", uso = "US";
        // On a failure the boxes filled before it count too.
        const QString erro = tentar([&] {
            DespacharFormatarBoleto(t, agencia, nosso, carteira, especie, uso);
            return QString();
        });
        // The error comes last and is empty on success, so a bank that touches no box gives
        // AG|NN|CA|ES|US| with a closing bar.
        linha(onde, "caixas", QStringList{agencia, nosso, carteira, especie, uso, erro}.join(u'|'));
    }

    // The kind of document only some banks show, each in its own words.
    QStringList especies;
    // Walks the enumeration by number, from 0 to EspecieDocumentoCount - 1, so the position in the
    // joined line identifies the kind. The title is otherwise the plain sample.
    for (int k = 0; k < EspecieDocumentoCount; ++k) {
        TcbTitulo t;
        samples::fill(t, banco);
        t.EspecieDocumento = TEspecieDocumento(k);
        QString a, n, c, especie = "ES", u;
        // Returns only the kind's box; the other four are required by the call and dropped. A
        // failure puts its error text in that position, so later kinds keep theirs.
        especies << tentar([&] { DespacharFormatarBoleto(t, a, n, c, especie, u); return especie; });
    }
    linha("-", "especies", especies.join(u'|'));
    return l;
}

// Lines follow the order of samples::bankCodes(), which is therefore part of what is compared.
QStringList todas()
{
    QStringList l;
    for (const QString &banco : samples::bankCodes())
        l << linhasDoBanco(banco);
    return l;
}

} // namespace

// One test covers all the banks; the bank and variation at the start of a line tell where a
// difference comes from.
TEST(BancosReferencia, EveryBankGivesItsRecordedOutputs)
{
    const QStringList atual = todas();
    referencia::Conferir(atual, "bancos.txt");
}

} // namespace bancos_referencia_test
