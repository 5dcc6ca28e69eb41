#include "src/printing/impressao_boleto.h"

#include "src/printing/aviso_impressao.h"
#include "src/printing/boleto_form.h"
#include "src/printing/print_claim.h"
#include "src/printing/title_marks.h"
#include "src/common/rotinas_globais.h"

#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"
#include "platform/textprinter/text_printer.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace quira::printing {

namespace {

const QString kSqlNotas = QStringLiteral(
    "select OBSERVACAO2 from QUIRA_FIN.TITULO_RECEBER_OBSERVACAO"
    " where SEQUENCIAL_TITULO_RECEBER = :seq order by ID_TITULO_RECEBER_OBSERVACAO");

// A cooperative's forms carry the invoice numbers kept in the title's observations.
bool imprimeNotasFiscais()
{
    const QVariant cooperativa = common::ValorConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    return !cooperativa.isNull() && cooperativa.toDouble() > 0;
}

class NotasFiscais {
public:
    NotasFiscais() { m_query.SQL.SetText(kSqlNotas); }
    QString de(qint64 titulo)
    {
        m_query.Close();
        m_query.ParamByName(QStringLiteral("seq"))->SetAsLargeInt(titulo);
        m_query.Open();
        QStringList numeros;
        for (m_query.First(); !m_query.Eof(); m_query.Next())
            numeros << m_query.FieldByName(QStringLiteral("OBSERVACAO2"))->AsString();
        m_query.Close();
        return numeros.isEmpty() ? QString() : QStringLiteral("Nota Fiscal: ") + numeros.join(QLatin1Char('/'));
    }

private:
    db::TQuery m_query{QStringLiteral("Data_Base")};
};

void definePagina(const BoletoPagina &pagina, textprinter::TTextPrinter &RDprint)
{
    if (pagina.linhas)
        RDprint.TamanhoQteLinhas = *pagina.linhas;
    if (pagina.colunas)
        RDprint.TamanhoQteColunas = *pagina.colunas;
    if (pagina.linhasPorPolegada)
        RDprint.TamanhoQteLPP = *pagina.linhasPorPolegada;
    if (pagina.fonte)
        RDprint.FonteTamanhoPadrao = *pagina.fonte;
}

void preenche(const BoletoForm &form, const BoletoRow &row, textprinter::TTextPrinter &RDprint)
{
    for (const BoletoCampo &campo : form.campos) {
        if (campo.quando && !campo.quando(row))
            continue;
        const QString texto = campo.conteudo(row);
        if (texto.isEmpty())
            continue;
        RDprint.ImpF(campo.linha, form.colunaDe(campo, int(texto.size())), texto, campo.estilo);
    }
}

struct Marca {
    QVariant titulo;
    qint64 numero;
    QString numeroTitulo;
    // The bank number the host's data set showed for the title, when it shows one: the
    // title is numbered only from it.
    std::optional<QString> lido;
    // What the title held before the run, to take back when the printer fails.
    QString numeroAntes, situacaoAntes;
};

QStringList titulosDe(const std::vector<Marca> &marcas)
{
    QStringList titulos;
    for (const Marca &m : marcas)
        titulos << m.numeroTitulo;
    return titulos;
}

const QString kSqlTituloAgora = QStringLiteral(
    "select NUMERO_TITULO_BANCO, SITUACAO from QUIRA_FIN.TITULO_RECEBER where SEQUENCIAL_TITULO_RECEBER = :titulo");
// Another receivable already carrying a bank number.
const QString kSqlNumeroTomado = QStringLiteral(
    "select NUMERO_TITULO from QUIRA_FIN.TITULO_RECEBER"
    " where NUMERO_TITULO_BANCO = :numero and SEQUENCIAL_TITULO_RECEBER <> :titulo");
const QString kSqlDesfaz = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set NUMERO_TITULO_BANCO = :numero, SITUACAO = :situacao"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo");

[[noreturn]] void recusa(const QString &texto)
{
    vcl::MessageDlg(texto, vcl::MsgType::Error, vcl::mbOK);
    rtl::Abort();
}

QVariantMap umaLinha(db::TQuery &q, const char *parametro, const QVariant &valor)
{
    q.Close();
    q.ParamByName(QLatin1String(parametro))->SetValue(valor);
    q.Open();
    QVariantMap linha;
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            linha.insert(q.Fields[i]->FieldName().toUpper(), q.Fields[i]->AsString());
    return linha;
}

// Each title marked with its number, in one transaction with the claim: a number another
// title holds, or a title another run numbered since the host read it, refuses the run.
void marca(std::vector<Marca> &marcas, PrintClaim &claim, const QString &numeros)
{
    try {
        MarkTransaction transacao;
        db::TQuery agora(QStringLiteral("Data_Base")), tomado(QStringLiteral("Data_Base"));
        agora.SQL.SetText(kSqlTituloAgora);
        tomado.SQL.SetText(kSqlNumeroTomado);
        TitleMarks marcar;
        for (Marca &m : marcas) {
            const QVariantMap antes = umaLinha(agora, "titulo", m.titulo);
            m.numeroAntes = antes.value(QStringLiteral("NUMERO_TITULO_BANCO")).toString();
            m.situacaoAntes = antes.value(QStringLiteral("SITUACAO")).toString();
            if (m.lido && m.lido->trimmed() != m.numeroAntes.trimmed())
                recusa(QStringLiteral("O título %1 acaba de ser impresso com o número do banco %2 em outra impressão: "
                                      "nenhum boleto foi impresso.")
                           .arg(m.numeroTitulo, m.numeroAntes));
            tomado.Close();
            tomado.ParamByName(QStringLiteral("numero"))->SetAsString(QString::number(m.numero));
            tomado.ParamByName(QStringLiteral("titulo"))->SetValue(m.titulo);
            tomado.Open();
            if (!tomado.IsEmpty())
                recusa(QStringLiteral("O número do banco %1 já é o do título %2: nenhum boleto foi impresso.")
                           .arg(m.numero)
                           .arg(tomado.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()));
            marcar.boletoImpresso(m.titulo, m.numero);
        }
        claim.recorded();
        transacao.commit();
    } catch (const db::EDatabaseError &erro) {
        recusa((marcas.size() == 1 ? QStringLiteral("Não foi possível marcar o boleto %1 como impresso: %2")
                                   : QStringLiteral("Não foi possível marcar os boletos %1 como impressos: %2"))
                   .arg(numeros, erro.Message()));
    }
}

void desfaz(const std::vector<Marca> &marcas, PrintClaim &claim)
{
    MarkTransaction transacao;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(kSqlDesfaz);
    for (const Marca &m : marcas) {
        q.ParamByName(QStringLiteral("numero"))->SetAsString(m.numeroAntes);
        q.ParamByName(QStringLiteral("situacao"))->SetAsString(m.situacaoAntes);
        q.ParamByName(QStringLiteral("titulo"))->SetValue(m.titulo);
        q.ExecSQL();
    }
    transacao.commit();
    claim.notRecorded();
}

Impressao impressaoDe(const std::vector<Marca> &marcas)
{
    Impressao impressao{Formulario::Boletos, {}, {}, {}};
    for (const Marca &m : marcas)
        impressao.chaves.push_back(m.titulo.toLongLong());
    const int quantos = int(marcas.size());
    const QString numeros = faixa(quantos, marcas.front().numero);
    const QStringList titulos = titulosDe(marcas);
    impressao.descricao = QStringLiteral("%1 %2 (%3, %4 %5)")
                              .arg(quantos)
                              .arg(quantos == 1 ? QStringLiteral("boleto") : QStringLiteral("boletos"), numeros,
                                   quantos == 1 ? QStringLiteral("título") : QStringLiteral("títulos"), lista(titulos));
    impressao.confira = (quantos == 1 ? QStringLiteral("o boleto ") : QStringLiteral("os boletos ")) + numeros;
    return impressao;
}

} // namespace

void ImprimeBoletos(const BoletoForm &form, db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    Dados.Open();
    qint64 numero = Dados.FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsLargeInt();
    Dados.First();
    const db::TField *lido = Dados.FindField(QStringLiteral("NUMERO_TITULO_BANCO"));
    std::vector<Marca> marcas;
    for (qint64 n = numero; !Dados.Eof(); Dados.Next(), ++n)
        marcas.push_back({Dados.FieldByName(QStringLiteral("sequencial_titulo_receber"))->Value(), n,
                          Dados.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                          lido ? std::optional<QString>(lido->AsString()) : std::nullopt,
                          {},
                          {}});
    Dados.First();
    std::optional<PrintClaim> claim;
    if (!marcas.empty())
        claim.emplace(impressaoDe(marcas));
    definePagina(form.pagina, RDprint);
    RDprint.Abrir();
    try {
        const bool notas = form.notasFiscais && imprimeNotasFiscais();
        NotasFiscais notasFiscais;
        while (!Dados.Eof()) {
            const QVariant titulo = Dados.FieldByName(QStringLiteral("sequencial_titulo_receber"))->Value();
            const BoletoRow row(Dados, numero, notas ? notasFiscais.de(titulo.toLongLong()) : QString());
            preenche(form, row, RDprint);
            Dados.Next();
            ++numero;
            if (!Dados.Eof())
                RDprint.Novapagina();
        }
        if (!RDprint.Setup()) {
            RDprint.Fechar();  // prints nothing: the set-up was cancelled
            return;
        }
        if (!marcas.empty())
            marca(marcas, *claim, faixa(int(marcas.size()), marcas.front().numero));
    } catch (...) {
        RDprint.Descartar();
        throw;
    }
    try {
        RDprint.Fechar();
    } catch (...) {
        // The printer's failure is what the clerk is told; marks that cannot be taken back
        // stay for the next run to tell, as a run cut off there leaves them.
        if (claim) {
            try {
                desfaz(marcas, *claim);
            } catch (...) {
            }
        }
        throw;
    }
    if (marcas.empty())
        return;
    claim->delivered();
    AvisaImpressao(AvisoBoletos(titulosDe(marcas), marcas.front().numero, RDprint.whereDelivered()));
}

void ImpressaoBoletoSorvani(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioSorvani(), Dados, RDprint);
}

void ImprimeBoletosNotaSaidaBancoDoBrasil(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioBancoDoBrasil(), Dados, RDprint);
}

void ImprimeBoletosNotaSaidaBradesco(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioBradesco(), Dados, RDprint);
}

void ImprimeBoletosNotaSaidaCredinosp(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioCredinosp(), Dados, RDprint);
}

void ImprimeBoletosNotaSaidaReal(db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    ImprimeBoletos(FormularioReal(), Dados, RDprint);
}

} // namespace quira::printing
