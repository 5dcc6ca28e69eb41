/*
 * Prints each chosen open title as its own pre-printed form. One query supplies the titles; for
 * each row a Duplicata gathers the rural property, the commercial agreement, the conditions and
 * the amount in words, and a table of positions turns it into text on the page. A title is filled,
 * confirmed, handed over, closed and marked before the next one starts, so a stop midway leaves
 * the earlier ones printed and marked. One claim covers the whole run and is updated title by
 * title. The queries, the printer and the extenso members belong to the host form, so a run
 * overwrites what they held.
 */
#include "src/printing/duplicata_teldravo.h"

#include "include/quirafin/nota_faturada.h"
#include "src/common/convert_error.h"
#include "src/common/extenso.h"
#include "src/common/rotinas.h"
#include "src/printing/extenso_nota.h"
#include "src/printing/print_formats.h"
#include "src/printing/aviso_impressao.h"
#include "src/printing/print_claim.h"
#include "src/printing/title_marks.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/textprinter/text_printer.h"
#include "platform/vcl/dialogs.h"

#include <QMap>
#include <functional>
#include <stdexcept>

namespace quira::printing {

using textprinter::comp12;
using textprinter::comp17;

namespace {

// The title keys must be in CLAUSULA_IN under key 2 beforehand; titles with a DATA_BAIXA are left
// out. The configuration decides whether the original or the current due date is printed. Its
// cross join counts on a single configuration row: two would repeat each title, none would return
// no titles. The min() subquery picks one invoice, so a title linked to several still gives one
// row, and the left joins keep titles without a representative, a bank or an invoice.
const QString kSqlDuplicata = QStringLiteral(
    "select titulo.SEQUENCIAL_TITULO_RECEBER as sequencial_titulo_receber,\n"
    "       titulo.NUMERO_TITULO as numero_titulo,\n"
    "       titulo.DATA_EMISSAO as data_emissao,\n"
    "       to_char(case when c.IMPRESSAO_VENCIMENTO_FAT = 'O' then titulo.DATA_VENCIMENTO_ORIGINAL\n"
    "                    else titulo.DATA_VENCIMENTO end, 'DD/MM/YYYY') as data_vencimento,\n"
    "       titulo.VALOR as valor, titulo.DESCONTO as desconto, titulo.DATA_DESCONTO as data_desconto,\n"
    "       titulo.ABATIMENTO as abatimento,\n"
    "       ec.DESCRICAO as descricao_especie_cobranca,\n"
    "       cli.RAZAO_SOCIAL as razao_social, cli.CEP as cep, cli.CGC as cgc, cli.TIPO_PESSOA as tipo_pessoa,\n"
    "       cli.INSCRICAO_ESTADUAL as inscricao_estadual, cli.UF as uf,\n"
    "       cli.ENDERECO || ' ' || cli.NUMERO as ENDERECO,\n"
    "       cli.CIDADE as descricao,\n"
    "       cli.ENDERECO_COBRANCA || ' ' || cli.NUMERO_COBRANCA\n"
    "         || case when cli.CEP_COBRANCA is not null then ' - CEP.' || cli.CEP_COBRANCA end\n"
    "         || case when cli.CIDADE_COBRANCA is not null then ' - ' || cli.CIDADE_COBRANCA end\n"
    "         || case when cli.UF_COBRANCA is not null then '-' || cli.UF_COBRANCA end as praca_pagamento,\n"
    "       nvl(cli.BAIRRO_COBRANCA, nvl(cli.BAIRRO, ' - ')) as bairro_cobranca,\n"
    "       case when rep.CODIGO_REPRESENTANTE is not null\n"
    "            then rep.CODIGO_REPRESENTANTE || ' - ' || rep.NOME end as representante,\n"
    "       to_char(ns.DATA_SAIDA, 'DD') as nota_dia_saida\n"
    "  from QUIRA_FIN.TITULO_RECEBER titulo\n"
    "  join QUIRA_FIN.CLIENTE cli on cli.CODIGO_CLIENTE = titulo.CODIGO_CLIENTE\n"
    "  left join QUIRA_FIN.REPRESENTANTE rep on rep.CODIGO_REPRESENTANTE = titulo.CODIGO_REPRESENTANTE\n"
    "  left join QUIRA_FIN.BANCO banco on banco.CODIGO_BANCO = titulo.CODIGO_BANCO\n"
    "  join QUIRA_FIN.ESPECIE_COBRANCA ec on ec.SEQUENCIAL_ESPECIE_COBRANCA = titulo.SEQUENCIAL_ESPECIE_COBRANCA\n"
    "  cross join QUIRA.CONFIG_QUIRA c\n"
    "  left join QUIRA_MAT.NOTA_SAIDA ns on ns.SEQUENCIAL_NOTA_SAIDA =\n"
    "       (select min(rt.SEQUENCIAL_NOTA_SAIDA) from QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt\n"
    "         where rt.SEQUENCIAL_TITULO_RECEBER = titulo.SEQUENCIAL_TITULO_RECEBER)\n"
    " where titulo.SEQUENCIAL_TITULO_RECEBER in (select NUMERO from QUIRA.CLAUSULA_IN where CHAVE = 2)\n"
    "   and titulo.DATA_BAIXA is null\n"
    " order by titulo.SEQUENCIAL_TITULO_RECEBER");

// Ordered by its own key, so the observations come out in the same order each time the title is
// printed.
const QString kSqlObservacao = QStringLiteral(
    "select ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4\n"
    "  from QUIRA_FIN.TITULO_RECEBER_OBSERVACAO\n"
    " where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber\n"
    " order by ID_TITULO_RECEBER_OBSERVACAO");

// The inner joins return no row for a title without a PDV sale or whose sale names no property;
// the form then uses the customer's data.
const QString kSqlPropriedade = QStringLiteral(
    "select pr.INSCRICAO_PRODUTOR, pr.ENDERECO, pr.CIDADE, pr.CEP, pr.UF\n"
    "  from QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt\n"
    "  join QUIRA_FIN.VENDA_PDV v on v.ID_VENDA_PDV = rt.ID_VENDA_PDV\n"
    "  join QUIRA_COOP.PROPRIEDADE_RURAL pr on pr.ID_PROPRIEDADE_RURAL = v.ID_PROPRIEDADE_RURAL\n"
    " where rt.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber");

// Both conditions must hold: a collection instruction with CAMPO_MODIFICACAO 'A' and an order item
// with a contractual discount. A count without grouping returns one row even when they fail, so
// the caller reads 1 or 0 and needs no test for an empty result.
const QString kSqlAcordo = QStringLiteral(
    "select count(*) as QUANTIDADE from DUAL\n"
    " where exists (select 1 from QUIRA_FIN.INSTRUCAO_TITULO it\n"
    "                 join QUIRA_FIN.INSTRUCAO_COBRANCA ic on ic.CODIGO_INSTRUCAO = it.CODIGO_INSTRUCAO\n"
    "                where it.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber\n"
    "                  and ic.CAMPO_MODIFICACAO = 'A')\n"
    "   and exists (select 1 from QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt\n"
    "                 join QUIRA_VEN.PEDIDO p on p.SEQUENCIAL_PEDIDO = rt.SEQUENCIAL_PEDIDO\n"
    "                 join QUIRA_VEN.ITEM_PEDIDO ip on ip.SEQUENCIAL_PEDIDO = p.SEQUENCIAL_PEDIDO\n"
    "                where rt.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber\n"
    "                  and ip.DESCONTO_CONTRATUAL > 0)");

// The %S is replaced as plain text, not by a formatting function, so the percent sign in the
// answer does no harm.
const QString kCondicoes = QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES");
constexpr int kLarguraLinhaExtenso = 43;
constexpr int kExtensoNoFormulario = 3 * kLarguraLinhaExtenso;
// More than the 129 positions of the three lines, so the asterisks reach the end of the third line
// however short the words are; the surplus is cut off.
constexpr int kAsteriscos = 135;
constexpr int kPrimeiraLinhaObservacao = 13;

// What one title's form is filled from.
struct Duplicata {
    // A reference to the live query, not a copy of the row: once the query moves, the same object
    // would read the next title.
    const db::TDataSet &d;
    QMap<QString, QString> propriedade;  // the rural property's columns, when it has one
    QString acordo;
    QString condicoes;
    QString extenso[3];

    QString texto(const char *coluna) const { return textoCampo(*d.FieldByName(QLatin1String(coluna))); }
    rtl::Currency valor(const char *coluna) const { return d.FieldByName(QLatin1String(coluna))->AsCurrency(); }
    QDate emissao() const { return d.FieldByName(QStringLiteral("data_emissao"))->AsDate(); }
    // The fallback is column by column: a column the property leaves empty, or a title without a
    // property, takes the customer's value. The property's names must be given in capitals, as
    // Consultas stores them.
    QString propriedadeOu(const char *daPropriedade, const char *daDuplicata) const
    {
        const QString p = propriedade.value(QLatin1String(daPropriedade));
        return p.isEmpty() ? texto(daDuplicata) : p;
    }
    bool abatimento() const { return valor("abatimento") > rtl::Currency(); }
    bool desconto() const { return !abatimento() && valor("desconto") > rtl::Currency(); }
};

struct CampoDuplicata {
    int linha;
    int coluna;
    std::function<QString(const Duplicata &)> conteudo;  // empty: nothing placed
    textprinter::TEstilos estilo = 0;
};

QString mesMaiusculo(const Duplicata &x) { return maiusculas(common::NomeMes(x.emissao().month())); }

// Works on a copy because the mask functions rewrite their argument. Only "J" gets the CNPJ mask;
// any other person type, an empty one included, gets the CPF mask.
QString cpfOuCnpj(const Duplicata &x)
{
    QString cgc = x.texto("cgc");
    return x.texto("tipo_pessoa") == QLatin1String("J") ? MascaraCNPJ(cgc) : MascaraCPF(cgc);
}

// Built on the first call and shared by all titles; the entries hold no title data and read
// everything from the Duplicata they are given. To move a field, change its line and column here.
// Cuts count the fixed text too: of the representative line's 52 characters the label takes 16,
// leaving 36 for code and name.
const std::vector<CampoDuplicata> &campos()
{
    static const std::vector<CampoDuplicata> tabela = {
        {7, 56, [](const Duplicata &x) {
             // An issue date of 5 May 2024 gives "05 DE MAIO DE 2024".
             return x.emissao().toString(QStringLiteral("dd")) + QStringLiteral(" DE ") + mesMaiusculo(x)
                    + QStringLiteral(" DE ") + x.emissao().toString(QStringLiteral("yyyy"));
         }},
        {9, 7, mesMaiusculo},
        {9, 22, [](const Duplicata &x) { return x.emissao().toString(QStringLiteral("yyyy")); }},
        {11, 29, [](const Duplicata &x) { return x.texto("numero_titulo"); }, comp17},
        {11, 38, [](const Duplicata &) { return QStringLiteral("R$"); }},
        {11, 41, [](const Duplicata &x) {
             // Ten characters from column 41 end at column 50, clear of the title number at 53.
             return common::PreencheEspacos(formatoMascara(x.valor("valor"), QStringLiteral("#,##0.00")), 10);
         }},
        {11, 53, [](const Duplicata &x) { return x.texto("numero_titulo"); }, comp17},
        {11, 62, [](const Duplicata &x) {
             // The dates are compared as text. The query already writes the due date as
             // DD/MM/YYYY, so the two match only if the issue date's text has that same form. A
             // title due on its issue date is payable on presentation.
             const QString vencimento = x.texto("data_vencimento");
             return vencimento == x.texto("data_emissao") ? QStringLiteral("C/Apresen.") : vencimento;
         }, comp12},
        {13, 36, [](const Duplicata &x) {
             // The agreement's reference is printed only next to a rebate; without one it appears
             // nowhere on the form.
             return x.abatimento() ? QStringLiteral("R$ ") + x.texto("abatimento") + QLatin1Char(' ') + x.acordo : QString();
         }, comp17},
        {13, 38, [](const Duplicata &x) { return x.desconto() ? x.texto("desconto") : QString(); }},
        {13, 60, [](const Duplicata &x) { return x.desconto() ? x.texto("data_desconto") : QString(); }},
        {14, 38, [](const Duplicata &x) { return x.condicoes; }, comp17},
        {15, 39, [](const Duplicata &x) { return x.texto("razao_social"); }},
        {16, 39, [](const Duplicata &x) { return x.propriedadeOu("ENDERECO", "ENDERECO"); }},
        {17, 39, [](const Duplicata &x) { return x.propriedadeOu("CIDADE", "descricao"); }},
        {17, 66, [](const Duplicata &x) { return x.propriedadeOu("CEP", "cep"); }, comp17},
        {17, 77, [](const Duplicata &x) { return x.propriedadeOu("UF", "uf") + QLatin1Char(' '); }, comp17},
        {18, 39, [](const Duplicata &x) { return x.texto("praca_pagamento").left(70); }, comp17},
        {19, 39, [](const Duplicata &x) { return x.texto("bairro_cobranca").left(50); }, comp17},
        {20, 39, cpfOuCnpj, comp17},
        {20, 66, [](const Duplicata &x) { return x.propriedadeOu("INSCRICAO_PRODUTOR", "inscricao_estadual"); }, comp17},
        {22, 38, [](const Duplicata &x) { return x.extenso[0]; }},
        {23, 38, [](const Duplicata &x) { return x.extenso[1]; }},
        {24, 38, [](const Duplicata &x) { return x.extenso[2]; }},
        {31, 29, [](const Duplicata &x) { return x.texto("nota_dia_saida").trimmed(); }},
        {32, 29, [](const Duplicata &x) { return x.texto("descricao_especie_cobranca"); }},
        {33, 29, [](const Duplicata &x) { return (QStringLiteral("REPRESENTANTE.: ") + x.texto("representante")).left(52); }},
    };
    return tabela;
}

// Reduces the text to its digits, pads them with zeros to the mask's width and cuts them into
// groups, each followed by its separator. With the CPF mask "123" becomes 00000000123 and then
// 000.000.001-23.
QString mascara(QString &texto, int digitos, const std::vector<std::pair<int, const char *>> &grupos)
{
    QString numero = common::SomenteNumeros(texto);
    // Text without a single digit is an error rather than a row of zeros.
    if (numero.isEmpty())
        common::raiseNotAnInteger(texto);
    // Surplus zeros at the front would push the digits out of their groups: 00012345678901 is
    // reduced to 12345678901 and gives 123.456.789-01 as a CPF. The last digit is kept, so "000"
    // becomes "0" and not an empty string.
    while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    numero = numero.rightJustified(digitos, QLatin1Char('0'));
    QString result;
    int at = 0;
    for (const auto &[tamanho, separador] : grupos) {
        result += numero.mid(at, tamanho) + QLatin1String(separador);
        at += tamanho;
    }
    // The caller's variable receives the masked text as well as the return value, so a caller that
    // needs the raw text must pass a copy.
    texto = result;
    return result;
}

// The answer is kept on the host form and serves its later runs too. A flag records that the
// question was asked, because a blank answer is valid and leaves the conditions line off the form.
// Answering "5,00%" gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES".
void perguntaCondicoes(NotaFaturadaHostForm &Form)
{
    if (Form.CondicoesEspeciaisInformadas)
        return;
    const QString resposta = vcl::InputBox(QStringLiteral("Condições Especiais"), QString(), QStringLiteral("5,00%"));
    Form.CondicoesEspeciais = resposta.trimmed().isEmpty() ? QString() : QString(kCondicoes).replace(QLatin1String("%S"), resposta);
    Form.CondicoesEspeciaisInformadas = true;
}

// The amount in words with asterisks up to the form's three lines of 43 characters.
void extenso(NotaFaturadaHostForm &Form, Duplicata &x)
{
    common::TExtenso &extenso1 = extensoDaNota(Form);
    extenso1.setValue(x.valor("valor"));
    const QString palavras = extenso1.Text();
    // Words longer than 129 characters stop the run instead of being cut, since a shortened amount
    // would read as a different one. This happens before the set-up, so the form has not gone out.
    if (palavras.size() > kExtensoNoFormulario)
        throw std::runtime_error(QStringLiteral("Valor por extenso da duplicata %1 não cabe no formulário.")
                                     .arg(x.texto("numero_titulo"))
                                     .toStdString());
    Form.ExtensoDuplicata = common::TiraBrancos(palavras + QLatin1Char(' ') + common::RepeteCaractere(u'*', kAsteriscos));
    QString *linhas[] = {&Form.ExtensoLinha1, &Form.ExtensoLinha2, &Form.ExtensoLinha3};
    for (int i = 0; i < 3; ++i) {
        *linhas[i] = Form.ExtensoDuplicata.mid(i * kLarguraLinhaExtenso, kLarguraLinhaExtenso);
        // Accents and small letters are changed only in the printed copy; the host's members keep
        // the words as the component wrote them.
        x.extenso[i] = maiusculas(common::TiraAcentos(*linhas[i]));
    }
}

// Lives for the whole run, so each statement is set once and only its parameter changes. Each
// method closes its query before setting the title and again after reading, so no result of one
// title is left for the next.
class Consultas {
public:
    Consultas()
    {
        m_propriedade.SQL.SetText(kSqlPropriedade);
        m_acordo.SQL.SetText(kSqlAcordo);
    }
    QMap<QString, QString> propriedade(const QVariant &titulo)
    {
        QMap<QString, QString> colunas;
        m_propriedade.Close();
        m_propriedade.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetValue(titulo);
        m_propriedade.Open();
        // Only the first row is read. The names go in as capitals because the map's keys are
        // case-sensitive and propriedadeOu looks them up that way.
        if (!m_propriedade.IsEmpty())
            for (const auto &field : m_propriedade.Fields)
                colunas.insert(field->FieldName().toUpper(), field->AsString());
        m_propriedade.Close();
        return colunas;
    }
    QString acordo(const QVariant &titulo)
    {
        m_acordo.Close();
        m_acordo.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetValue(titulo);
        m_acordo.Open();
        const bool ha = m_acordo.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0;
        m_acordo.Close();
        return ha ? QStringLiteral("REF. ACORDO COMERCIAL") : QString();
    }

private:
    db::TQuery m_propriedade{QStringLiteral("Data_Base")};
    db::TQuery m_acordo{QStringLiteral("Data_Base")};
};

void observacoes(NotaFaturadaHostForm &Form, const QVariant &titulo, textprinter::TTextPrinter &RDPrintDup)
{
    db::TQuery &obs = *Form.Q_Titulo_Observacao;
    obs.Close();
    obs.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetValue(titulo);
    obs.Open();
    int linha = kPrimeiraLinhaObservacao;
    for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
        auto imprime = [&](int coluna, const char *c) {
            const QString texto = obs.FieldByName(QLatin1String(c))->AsString();
            if (!texto.isEmpty())
                RDPrintDup.Imp(linha, coluna, texto);
        };
        imprime(2, "OBSERVACAO1");
        imprime(5, "OBSERVACAO2");
        imprime(13, "OBSERVACAO3");
        RDPrintDup.Imp(linha, 17, common::PreencheEspacos(
                                      formatoMascara(obs.FieldByName(QStringLiteral("OBSERVACAO4"))->AsCurrency(),
                                                     QStringLiteral("0.00")),
                                      10));
    }
    obs.Close();
}

// True when the clerk confirmed the set-up and the duplicata went to the printer: marked
// printed once it is whole where it went; until the clerk is told, the claim says so.
bool imprimeTitulo(NotaFaturadaHostForm &Form, Consultas &consultas, PrintClaim &claim)
{
    const db::TQuery &d = *Form.Q_Impressao_Duplicata;
    textprinter::TTextPrinter &RDPrintDup = *Form.RDPrintDup;
    const QVariant titulo = d.FieldByName(QStringLiteral("sequencial_titulo_receber"))->Value();
    // From here the document is open, and each way out has to end it: Fechar after a confirmed or
    // cancelled set-up, Descartar when an exception is thrown.
    RDPrintDup.Abrir();
    try {
        Duplicata x{d, consultas.propriedade(titulo), consultas.acordo(titulo), Form.CondicoesEspeciais, {}};
        // Tested before any field is placed, because the mask would otherwise fail on the same
        // text with a conversion error that does not name the title.
        if (common::SomenteNumeros(x.texto("cgc")).isEmpty())
            throw std::runtime_error(QStringLiteral("Cliente sem CPF/CNPJ: duplicata %1 não impressa.")
                                         .arg(x.texto("numero_titulo"))
                                         .toStdString());
        extenso(Form, x);
        for (const CampoDuplicata &campo : campos()) {
            const QString texto = campo.conteudo(x);
            if (!texto.isEmpty())
                RDPrintDup.ImpF(campo.linha, campo.coluna, texto, campo.estilo);
        }
        observacoes(Form, titulo, RDPrintDup);
        // Asked once the page is filled but before the claim is touched, so a cancelled title is
        // neither handed over nor marked, and the run goes on to the next one.
        const bool confirmado = RDPrintDup.Setup();
        if (!confirmado) {
            RDPrintDup.Fechar();  // prints nothing: the set-up was cancelled
            return false;
        }
        // The claim covers all titles of the run; this key limits each step below to the current
        // one.
        const std::vector<qint64> chave{titulo.toLongLong()};
        try {
            // Kept in a transaction of its own before the form goes out, so the record of the
            // hand-over does not depend on whether the later marks succeed.
            MarkTransaction transacao;
            claim.handingOver(RDPrintDup.whereDelivered(), chave);
            transacao.keep();
        } catch (const MarksUnconfirmed &) {
            vcl::MessageDlg(QStringLiteral("O servidor não confirmou a entrega da duplicata do título %1 (a conexão com "
                                           "ele caiu): ela não foi impressa; a próxima impressão destas duplicatas diz "
                                           "o que ficou gravado.")
                                .arg(x.texto("numero_titulo")),
                            vcl::MsgType::Error, vcl::mbOK);
            // Abort leaves through the outer catch, which discards the open document; that is why
            // the message can say the duplicata was not printed.
            rtl::Abort();
        }
        try {
            RDPrintDup.Fechar();
        } catch (...) {
            // An error while taking the hand-over back is swallowed, so that the printer's own
            // error is the one that reaches the caller.
            try {
                claim.handedBack(chave);
            } catch (...) {
                // Left handed over: the next run tells the clerk to check it.
            }
            throw;
        }
        // Whole where it went: marked printed now. A mark that cannot be written leaves the
        // claim saying the duplicata went unrecorded, for the next run to tell.
        try {
            // The mark and the claim's record are kept together, and only after both were written:
            // an exception from either skips keep().
            MarkTransaction transacao;
            TitleMarks().duplicataImpressa(titulo);
            claim.recorded(chave);
            transacao.keep();
        } catch (const MarksUnconfirmed &) {
            vcl::MessageDlg(AvisoDuplicatasSemConfirmacao({x.texto("numero_titulo")}, RDPrintDup.whereDelivered()),
                            vcl::MsgType::Error, vcl::mbOK);
            // The form is already out, so the message tells where it went. Aborting also stops the
            // remaining titles, and this one is left out of the run's list of printed numbers
            // because it has just had its own message.
            rtl::Abort();
        } catch (const db::EDatabaseError &erro) {
            vcl::MessageDlg(AvisoDuplicatasNaoMarcadas({x.texto("numero_titulo")}, RDPrintDup.whereDelivered(),
                                                       erro.Message()),
                            vcl::MsgType::Error, vcl::mbOK);
            rtl::Abort();
        }
        return true;
    } catch (...) {
        // Also reached when a mark fails after Fechar, so Descartar may be called on a document
        // that is already closed.
        RDPrintDup.Descartar();
        throw;
    }
}

// Reads the query to its end, so the caller must go back to the first row before printing. Keys
// and numbers are collected in the same order, one of each per title.
Impressao impressaoDe(db::TQuery &duplicatas)
{
    std::vector<qint64> chaves;
    QStringList numeros;
    for (duplicatas.First(); !duplicatas.Eof(); duplicatas.Next()) {
        chaves.push_back(duplicatas.FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsLargeInt());
        numeros << duplicatas.FieldByName(QStringLiteral("numero_titulo"))->AsString();
    }
    return ImpressaoDuplicatas(std::move(chaves), numeros);
}

} // namespace

// The group sizes must add up to the digit count, here 2+3+3+4+2 = 14; a smaller sum would drop
// digits at the end.
QString MascaraCNPJ(QString &Texto) { return mascara(Texto, 14, {{2, "."}, {3, "."}, {3, "/"}, {4, "-"}, {2, ""}}); }

QString MascaraCPF(QString &Texto) { return mascara(Texto, 11, {{3, "."}, {3, "."}, {3, "-"}, {2, ""}}); }

// Asks for the conditions, opens the titles, claims them all and then prints them one by one. The
// host form must bring its printer and both query components; their statements are replaced here.
void ImpressaoDuplicataTeldravo(NotaFaturadaHostForm &Form)
{
    perguntaCondicoes(Form);
    db::TQuery &duplicatas = *Form.Q_Impressao_Duplicata;
    duplicatas.Close();
    duplicatas.SQL.SetText(kSqlDuplicata);
    duplicatas.Open();
    Form.Q_Titulo_Observacao->Close();
    Form.Q_Titulo_Observacao->SQL.SetText(kSqlObservacao);
    Consultas consultas;
    QStringList impressas;
    // Leaves before the claim is made, so an empty selection claims nothing and shows no notice.
    if (duplicatas.IsEmpty())
        return;
    // The titles are this run's from the first set-up to the last form handed over.
    PrintClaim claim(impressaoDe(duplicatas));
    try {
        // Each title depends on its own set-up: one that is cancelled returns false, stays off the
        // list and does not stop the loop.
        for (duplicatas.First(); !duplicatas.Eof(); duplicatas.Next())
            if (imprimeTitulo(Form, consultas, claim))
                impressas << duplicatas.FieldByName(QStringLiteral("numero_titulo"))->AsString();
    } catch (...) {
        // Those printed and marked before the run stopped are told as printed.
        if (!impressas.isEmpty())
            AvisaImpressao(AvisoDuplicatas(impressas, Form.RDPrintDup->whereDelivered()));
        // Rethrown after the notice, so the caller still gets the error and the claim is not
        // closed as told.
        throw;
    }
    if (!impressas.isEmpty())
        AvisaImpressao(AvisoDuplicatas(impressas, Form.RDPrintDup->whereDelivered()));
    // Also reached when each set-up was cancelled; no notice is shown then, but the claim is still
    // closed.
    claim.told();
}

} // namespace quira::printing
