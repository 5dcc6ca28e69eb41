/*
 * Opens the queries behind a title's payment history, works out which settled totals its summary
 * shows, and lays out the printed report. AbreBaixa and AbreResumo bind and open the data sets.
 * LeCifrasDoResumo reads the currency symbols, and CalculaLegendasResumo turns them into captions
 * and line positions in a LegendasResumo. RelatorioHistoricoPagamento takes the data sets and that
 * same LegendasResumo, so the paper follows the choices made for the screen.
 */
#include "src/payables/historico_pagamento.h"

#include "src/common/rotinas_globais.h"
#include "src/payables/campo_relatorio.h"
#include "src/payables/titulo_pagar_detalhe_sql.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/dataset_source.h"
#include "platform/report/graphic_elements.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"

namespace quira::payables {

namespace {

// Leaves a trailing space after the bracket: "Liquidado" with "US$" gives "Liquidado (US$) ".
QString comCifra(const QString &caption, const QString &cifra)
{
    return caption + QStringLiteral(" (") + cifra + QStringLiteral(") ");
}

constexpr int kLinhaLiquidado1 = 3;
constexpr int kLinhaLiquidado2 = 4;
constexpr int kLinhaAcimaDosEstrangeiros = 3;
constexpr int kLinhaPropria = 5;


} // namespace

bool LegendasResumo::linhaVisivel(int linha) const
{
    switch (linha) {
    case 2: return mostraLiquidadoNacional && linha < linhaEmAberto;
    case kLinhaLiquidado1: return mostraLiquidado1 && linha < linhaEmAberto;
    case kLinhaLiquidado2: return mostraLiquidado2 && linha < linhaEmAberto;
    default: return true;
    }
}

// The text is set before the parameters, since they belong to it; it must contain both :sequencial
// and :HOJE. The day comes from the server, so a workstation's clock does not affect the result.
void AbreBaixa(db::TQuery &baixa, const QString &texto, const QVariant &chave)
{
    baixa.Close();
    baixa.SQL.SetText(texto);
    baixa.ParamByName(QStringLiteral("sequencial"))->SetValue(chave);
    baixa.ParamByName(QStringLiteral("HOJE"))->SetAsDate(common::DataHoraServidor().date());
    baixa.Open();
}

// config has to be opened first because its row supplies the two currencies that resumo is
// filtered by. Both queries arrive with their SQL already set, and both are left open.
void AbreResumo(db::TQuery &config, db::TQuery &resumo, const QVariant &chave)
{
    config.Close();
    config.ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetValue(chave);
    config.Open();
    resumo.Close();
    resumo.ParamByName(QStringLiteral("sequencial"))->SetValue(chave);
    // Each name is at once a column of config and a parameter of resumo. Without a config row both
    // currencies are bound as null, so no value from an earlier title remains.
    for (const char *moeda : {"moeda_internacional1", "moeda_internacional2"})
        resumo.ParamByName(QLatin1String(moeda))
            ->SetValue(config.IsEmpty() ? QVariant() : config.FieldByName(QLatin1String(moeda))->Value());
    resumo.Open();
}

CifrasDoResumo LeCifrasDoResumo(const QVariant &chave)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql::CifrasResumo());
    q.ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetValue(chave);
    q.Open();
    CifrasDoResumo c;
    // No row leaves existe as it was constructed, which CalculaLegendasResumo takes as the case
    // without symbols.
    if (q.IsEmpty())
        return c;
    c.existe = true;
    c.nacional = q.FieldByName(QStringLiteral("CIFRA_NACIONAL"))->AsString();
    c.estrangeira1 = q.FieldByName(QStringLiteral("CIFRA_ESTRANGEIRA1"))->AsString();
    c.contaMoedaInternacional = q.FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL"))->AsInteger();
    c.internacional1 = q.FieldByName(QStringLiteral("CIFRA_INTERNACIONAL1"))->AsString();
    c.internacional2 = q.FieldByName(QStringLiteral("CIFRA_INTERNACIONAL2"))->AsString();
    return c;
}

// Decides between four cases in order: no symbols row, national currency alone, one foreign
// currency, and international currencies. The order matters, as each test relies on the earlier
// ones having returned.
LegendasResumo CalculaLegendasResumo(const CifrasDoResumo &c, const QString &cifraDoTitulo)
{
    LegendasResumo l;
    if (!c.existe) {
        l.mostraLiquidado1 = false;
        l.linhaEmAberto = kLinhaAcimaDosEstrangeiros;
        return l;
    }
    l.moedaNacional = comCifra(l.moedaNacional, c.nacional);
    l.moedaEstrangeira = cifraDoTitulo;
    l.ajustaPaineis = true;
    const bool semInternacionais = c.internacional1.isEmpty() && c.internacional2.isEmpty();
    // Nothing but the national currency is in play, so both foreign lines go and the open total
    // closes the gap.
    if (c.estrangeira1.isEmpty() && c.contaMoedaInternacional == 0 && semInternacionais) {
        l.mostraLiquidado1 = l.mostraLiquidado2 = false;
        l.linhaEmAberto = kLinhaAcimaDosEstrangeiros;
        return l;
    }
    // Without international symbols the foreign line bears the first foreign symbol. A count of
    // exactly 1 is kept out of this case and goes on to the international one below.
    if (c.contaMoedaInternacional != 1 && semInternacionais) {
        l.liquidado1 = comCifra(l.liquidado1, c.estrangeira1);
        l.mostraLiquidado2 = false;
        return l;
    }
    l.moedaEstrangeira = comCifra(l.moedaEstrangeira, c.internacional1);
    l.mostraLiquidado1 = !c.internacional1.isEmpty();
    l.mostraLiquidado2 = !c.internacional2.isEmpty();
    if (l.mostraLiquidado1)
        l.liquidado1 = comCifra(l.liquidado1, c.internacional1);
    if (l.mostraLiquidado2)
        l.liquidado2 = comCifra(l.liquidado2, c.internacional2);
    l.linhaEmAberto = l.mostraLiquidado1 || l.mostraLiquidado2 ? kLinhaPropria : kLinhaAcimaDosEstrangeiros;
    return l;
}

namespace {

// 8.27 less twice the 0.4 margin set in RelatorioHistoricoPagamento. The last column of kColunas
// ends exactly here, 6.85 + 0.62, so a change of margin affects both.
constexpr double kLargura = 7.47;  // A4 less the margins, in inches

report::Label *rotulo(report::Band *band, const QString &name, const QString &caption, double left, double top,
                      double width)
{
    auto *l = band->add<report::Label>(name, left, top, width, 0.17);
    l->caption = caption;
    return l;
}

// nome serves as the data field's name and, after "ppDB", as the element's name.
report::DataField *campo(report::Band *band, report::DataSource *fonte, const char *nome, double left, double top,
                         double width, bool valor = false)
{
    return campoRelatorio(band, QStringLiteral("ppDB") + QLatin1String(nome), fonte, nome, left, top, width, 0.17,
                          valor);
}

void linha(report::Band *band, const QString &name, double top)
{
    band->add<report::Shape>(name, 0, top, kLargura, 0.02)->kind = report::Shape::Kind::HorizontalLine;
}

// One column of the payment list, measured in inches. The same entry places the heading and the
// field below it, which keeps the two aligned; valor marks amounts, whose headings are aligned
// right.
struct ColunaRelatorio {
    const char *titulo;
    const char *campo;
    double esquerda, largura;
    bool valor;
};
// Each column starts where the one before ends, except after "Líquido": it ends at 4.4 and "Banco"
// starts at 4.45, which keeps a right-aligned amount off the text that follows.
const ColunaRelatorio kColunas[] = {
    {"Conc.", "CONCILIADO", 0, 0.3, false},        {"Data", "DATA", 0.3, 0.65, false},
    {"Tipo", "CODIGO_TIPO_BAIXA", 0.95, 0.3, false}, {"Moeda", "CIFRA", 1.25, 0.4, false},
    {"Bruto", "VALOR_BRUTO", 1.65, 0.7, true},     {"Acréscimos", "ACRESCIMOS", 2.35, 0.7, true},
    {"Descontos", "DESCONTOS", 3.05, 0.65, true},  {"Líquido", "VALOR_LIQUIDO", 3.7, 0.7, true},
    {"Banco", "CODIGO_BANCO", 4.45, 0.4, false},   {"Agência", "CODIGO_AGENCIA", 4.85, 0.5, false},
    {"Conta", "NUMERO_CONTA", 5.35, 0.6, false},   {"Documento", "DOCUMENTO", 5.95, 0.9, false},
    {"Usuário", "USUARIO", 6.85, 0.62, false},
};

// The sources the report reads beside its main one; they live as long as the report.
struct Fontes {
    // The parameters share the members' names; inside the parentheses the name means the
    // parameter.
    Fontes(db::TDataSet &titulo, db::TDataSet &baixa, db::TDataSet &resumo) : titulo(titulo), baixa(baixa), resumo(resumo) {}
    report::DataSetSource titulo, baixa, resumo;
    QImage logotipo;
    bool logotipoLido = false;
};

} // namespace

// Builds the report and returns it without printing. Page header, detail, summary and footer are
// laid out once, here; only the logo waits until printing. The summary's arrangement is fixed from
// legendas at this point, so later changes to it do not reach the report.
std::unique_ptr<report::Report> RelatorioHistoricoPagamento(db::TDataSet &titulo, db::TDataSet &baixa,
                                                            db::TDataSet &resumo, const LegendasResumo &legendas)
{
    auto r = std::make_unique<report::Report>();
    r->name = QStringLiteral("RB_Relatorio");
    r->title = QStringLiteral("Histórico Pagamento");
    r->page.unit = report::Unit::Inches;
    r->page.leftMargin = r->page.rightMargin = r->page.topMargin = r->page.bottomMargin = 0.4;
    r->setFontSize(7);
    // The elements hold plain pointers into this object, and the beforePrint closure owns it once
    // the function returns. Replacing beforePrint on the finished report would free the sources
    // under those elements.
    auto fontes = std::make_shared<Fontes>(titulo, baixa, resumo);
    r->setDataSource(&fontes->baixa);
    // The report's event keeps its sources alive as long as the report is.
    r->beforePrint = [fontes](report::Report &rep, bool &) {
        // The logo is looked up by name at print time. If it is hidden the image is not read and
        // stays unmarked, so a later print with the logo visible still loads it.
        auto *logo = rep.find<report::Image>(QStringLiteral("ppImage1"));
        if (!logo || !logo->visible || fontes->logotipoLido)
            return;
        // Marked before the attempt, so a failed read is not repeated on the next print.
        fontes->logotipoLido = true;
        try {
            fontes->logotipo = common::LogotipoEmpresa();
        } catch (...) {
            // A logo that cannot be read must not stop the report; it prints with an empty
            // picture.
            fontes->logotipo = QImage();
        }
        logo->picture = fontes->logotipo;
    };

    report::Band *header = r->addBand(report::BandType::PageHeader, QStringLiteral("ppHeaderBand1"), 1.45);
    auto *logo = header->add<report::Image>(QStringLiteral("ppImage1"), 0, 0, 1.5, 0.5);
    logo->stretch = true;
    logo->keepAspect = true;
    auto *titulo1 = rotulo(header, QStringLiteral("ppLabelTitulo"), QStringLiteral("Histórico Pagamento"), 1.8, 0.05, 4);
    titulo1->setFontSize(13);
    titulo1->setBold(true);
    const struct {
        const char *caption, *campo;
        double left, top, width;
    } dados[] = {
        {"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 0.6, 4.2},   {"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 0, 0.8, 4.2},
        {"Vencimento:", "DATA_VENCIMENTO", 5.2, 0.6, 1.4},   {"N° Título:", "NUMERO_TITULO", 5.2, 0.8, 1.4},
        {"Valor:", "VALOR", 5.2, 1.0, 1.4},
    };
    // Each caption has 0.8 inch and its field starts right after it. VALOR is the one entry passed
    // as an amount.
    for (const auto &d : dados) {
        rotulo(header, QStringLiteral("ppLabel") + QLatin1String(d.campo), QString::fromUtf8(d.caption), d.left, d.top,
               0.8)
            ->setBold(true);
        campo(header, &fontes->titulo, d.campo, d.left + 0.8, d.top, d.width,
              QLatin1String(d.campo) == QLatin1String("VALOR"));
    }
    linha(header, QStringLiteral("ppLine1"), 1.22);
    for (const ColunaRelatorio &c : kColunas) {
        auto *t = rotulo(header, QStringLiteral("ppTitulo") + QLatin1String(c.campo), QString::fromUtf8(c.titulo),
                         c.esquerda, 1.25, c.largura);
        t->setBold(true);
        if (c.valor)
            t->alignment = Qt::AlignRight;
    }

    // As high as the fields in it, 0.17, so the rows follow each other without a gap.
    report::Band *detail = r->addBand(report::BandType::Detail, QStringLiteral("ppDetailBand1"), 0.17);
    for (const ColunaRelatorio &c : kColunas)
        campo(detail, &fontes->baixa, c.campo, c.esquerda, 0, c.largura, c.valor);

    report::Band *summary = r->addBand(report::BandType::Summary, QStringLiteral("ppSummaryBand1"), 1.25);
    linha(summary, QStringLiteral("ppLine2"), 0.1);
    struct Linha {
        const char *nome;
        QString caption;
        report::DataSource *fonte;
        const char *campo;
        double topo;
    };
    // The order counts: the entries at 2, 3 and 4 are picked out by index below.
    const Linha linhas[] = {
        {"Original", QStringLiteral("Original"), &fontes->titulo, "VALOR", 0.3646},
        {"Atualizado", QStringLiteral("Atualizado"), &fontes->titulo, "VALOR_LIQUIDO", 0.5313},
        {"LiquidadoNacional", QStringLiteral("Liquidado"), &fontes->resumo, "VALOR_LIQUIDADO_N", kTopoLiquidadoNacional},
        {"LiquidadoEstrangeiro", QStringLiteral("Liquidado"), &fontes->resumo, "VALOR_LIQUIDADO1_E",
         kTopoLiquidadoEstrangeiro},
        {"EmAberto", QStringLiteral("Em Aberto"), &fontes->baixa, "VALOR_ABERTO", kTopoEmAberto},
    };
    struct Impressa {
        report::Label *rotulo;
        report::DataField *valor;
        // Moves and shows label and value together so they cannot drift apart. An empty caption
        // keeps the present one.
        void mostra(bool visivel, double topo, const QString &caption = {})
        {
            rotulo->visible = valor->visible = visivel;
            rotulo->top = valor->top = topo;
            if (!caption.isEmpty())
                rotulo->caption = caption;
        }
    };
    std::vector<Impressa> impressas;
    for (const Linha &l : linhas) {
        auto *rot = rotulo(summary, QStringLiteral("ppLabel") + QLatin1String(l.nome), l.caption, 4.6, l.topo, 1.2);
        rot->setBold(true);
        auto *v = campo(summary, l.fonte, l.campo, 5.8, l.topo, 1.4, true);
        v->setBold(true);
        impressas.push_back({rot, v});
    }
    // These refer into the vector, which must not grow from here on, or they would dangle.
    Impressa &liquidadoNacional = impressas[2], &liquidadoEstrangeiro = impressas[3], &emAberto = impressas[4];
    // The printed summary has no gap where the screen shows no foreign or no national total.
    if (!legendas.linhaVisivel(3)) {
        // The open total takes the place of the hidden foreign one, and the national line gets its
        // caption from legendas.
        liquidadoEstrangeiro.mostra(false, kTopoLiquidadoEstrangeiro);
        emAberto.mostra(true, kTopoLiquidadoEstrangeiro);
        liquidadoNacional.mostra(true, kTopoLiquidadoNacional, legendas.liquidadoNacional);
    } else if (!legendas.linhaVisivel(2)) {
        // Here both remaining lines move up one place: foreign to the national position, open
        // total to the foreign one. When neither branch applies, the three keep the positions and
        // captions they were created with.
        liquidadoNacional.mostra(false, kTopoLiquidadoNacional);
        liquidadoEstrangeiro.mostra(true, kTopoLiquidadoNacional, legendas.liquidado1);
        emAberto.mostra(true, kTopoLiquidadoEstrangeiro);
    }

    report::Band *footer = r->addBand(report::BandType::PageFooter, QStringLiteral("ppFooterBand1"), 0.3);
    linha(footer, QStringLiteral("ppLine3"), 0.02);
    rotulo(footer, QStringLiteral("ppLabelSistema"), QStringLiteral("QUIRA ERP - Financeiro"), 0, 0.08, 2.5);
    auto *emissao = footer->add<report::SystemField>(QStringLiteral("ppSystemVariable1"), 2.8, 0.08, 2.2, 0.17);
    emissao->kind = report::SystemField::Kind::DateTime;
    emissao->prefix = QStringLiteral("Emissão : ");
    emissao->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    // Right-aligned and ending at 6.5, where the page count begins, so the two read as one text,
    // such as "Página 1 de 3".
    auto *pagina = footer->add<report::SystemField>(QStringLiteral("ppSystemVariable2"), 5.6, 0.08, 0.9, 0.17);
    pagina->kind = report::SystemField::Kind::PageNumber;
    pagina->prefix = QStringLiteral("Página ");
    pagina->alignment = Qt::AlignRight;
    auto *paginas = footer->add<report::SystemField>(QStringLiteral("ppSystemVariable3"), 6.5, 0.08, 0.97, 0.17);
    paginas->kind = report::SystemField::Kind::PageCount;
    paginas->prefix = QStringLiteral(" de ");
    return r;
}

} // namespace quira::payables
