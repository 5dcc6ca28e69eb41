#include "src/printing/impressao_boleto.h"

#include "src/printing/aviso_impressao.h"
#include "src/printing/boleto_form.h"
#include "src/printing/title_marks.h"
#include "src/common/rotinas_globais.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/textprinter/text_printer.h"

#include <QStringList>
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
};

QStringList titulosDe(const std::vector<Marca> &marcas)
{
    QStringList titulos;
    for (const Marca &m : marcas)
        titulos << m.numeroTitulo;
    return titulos;
}

} // namespace

void ImprimeBoletos(const BoletoForm &form, db::TDataSet &Dados, textprinter::TTextPrinter &RDprint)
{
    Dados.Open();
    qint64 numero = Dados.FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsLargeInt();
    Dados.First();
    definePagina(form.pagina, RDprint);
    RDprint.Abrir();
    std::vector<Marca> marcas;
    try {
        const bool notas = form.notasFiscais && imprimeNotasFiscais();
        NotasFiscais notasFiscais;
        while (!Dados.Eof()) {
            const QVariant titulo = Dados.FieldByName(QStringLiteral("sequencial_titulo_receber"))->Value();
            const BoletoRow row(Dados, numero, notas ? notasFiscais.de(titulo.toLongLong()) : QString());
            preenche(form, row, RDprint);
            marcas.push_back({titulo, numero, Dados.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()});
            Dados.Next();
            ++numero;
            if (!Dados.Eof())
                RDprint.Novapagina();
        }
        if (!RDprint.Setup()) {
            RDprint.Fechar();  // prints nothing: the set-up was cancelled
            return;
        }
        MarkTransaction transacao;
        TitleMarks marcar;
        for (const Marca &m : marcas)
            marcar.boletoImpresso(m.titulo, m.numero);
        RDprint.Fechar();
        transacao.commit();
    } catch (...) {
        RDprint.Descartar();
        throw;
    }
    if (!marcas.empty())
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
