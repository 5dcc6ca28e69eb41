#include "src/collection/files/cnab400.h"

#include "src/collection/files/conferencia_retorno.h"
#include "src/collection/files/registro_nao_lido.h"

namespace quira::collection::files {

namespace {

constexpr int kTamanho = 400;

QString montarCabecalho(const Remessa400 &layout, const RegistroTitulo &registro, const ContextoTitulo &c)
{
    return layout.cabecalhoNomeiaTitulo ? MontarDoTitulo(registro, c) : Montar(registro, c);
}

// The header fields at the same positions in every CNAB 400 return.
constexpr records::ReadField<Cabecalho400> kCabecalhoLidoCampos[] = {
    {47, 76, [](Cabecalho400 &h, QStringView v) { h.nomeCedente = v.trimmed().toString(); }},
    {95, 100, [](Cabecalho400 &h, QStringView v) { h.data = LerDataDDMMAA(v); }},
};
constexpr records::Reading<Cabecalho400> kCabecalhoLido{"header do retorno CNAB 400", kCabecalhoLidoCampos};

// The amounts that every CNAB 400 return detail carries at the same positions.
constexpr records::ReadField<TcbTitulo> kValoresLidosCampos[] = {
    {176, 188, [](TcbTitulo &t, QStringView v) { t.ValorDespesaCobranca = LerValor(v); }},
    {215, 227, [](TcbTitulo &t, QStringView v) { t.ValorIOF = LerValor(v); }},
    {228, 240, [](TcbTitulo &t, QStringView v) { t.ValorAbatimento = LerValor(v); }},
    {241, 253, [](TcbTitulo &t, QStringView v) { t.ValorDesconto = LerValor(v); }},
    {267, 279, [](TcbTitulo &t, QStringView v) { t.ValorMoraJuros = LerValor(v); }},
    {280, 292, [](TcbTitulo &t, QStringView v) { t.ValorOutrosCreditos = LerValor(v); }},
};
constexpr records::Reading<TcbTitulo> kValoresLidos{"valores do retorno CNAB 400", kValoresLidosCampos};

} // namespace

void GerarRemessa400(const Remessa400 &layout, const TcbCobranca &ACobranca, QStringList &Remessa,
                     const std::function<void(ContextoTitulo &)> &cabecalho,
                     const std::function<void(ContextoTitulo &)> &titulo)
{
    Remessa.clear();
    const TcbTitulo &primeiro = *ACobranca.Titulos.Items(0);
    ContextoTitulo inicio{ACobranca, primeiro};
    if (cabecalho)
        cabecalho(inicio);
    Remessa.append(montarCabecalho(layout, layout.header, inicio));

    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        ContextoTitulo c{ACobranca, *ACobranca.Titulos.Items(i), i + 2};
        titulo(c);
        Remessa.append(MontarDoTitulo(layout.detalhe, c));
    }

    const ContextoTitulo fim{ACobranca, primeiro, int(ACobranca.Titulos.Count()) + 2};
    Remessa.append(montarCabecalho(layout, layout.trailer, fim));
}

namespace {

// The trailer's own sequence number counts the records up to it; the layout's counts
// and totals, where it has them, the details and their titles' amounts.
void conferirTrailer(const Retorno400 &layout, TcbCobranca &c, const rtl::TextLine &trailer, qsizetype indice,
                     qsizetype registros, rtl::Currency valores)
{
    ConferirQuantidade(c, trailer, indice, 395, 400, QStringLiteral("o número sequencial do trailer"), registros);
    const auto &totais = layout.totaisTrailer;
    if (totais.quantidadeDe != 0)
        ConferirQuantidade(c, trailer, indice, totais.quantidadeDe, totais.quantidadeAte,
                           QStringLiteral("a quantidade de registros de transação do trailer"), registros - 2);
    if (totais.valorDe != 0)
        ConferirTotal(c, trailer, indice, totais.valorDe, totais.valorAte,
                      QStringLiteral("o valor total dos títulos do trailer"), valores);
}

} // namespace

bool LerRetorno400(const Retorno400 &layout, TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
{
    ACobranca.Titulos.Clear();
    ACobranca.RegistrosNaoLidos.clear();
    ACobranca.Divergencias.clear();
    ACobranca.FaltamRegistros = false;
    ConferirRetornoNaoVazio(Retorno);
    const rtl::TextLine primeira = Retorno.first();
    if (records::slice(primeira, 1, 19) != u"02RETORNO01COBRANCA")
        throw Exception(ACobranca.NomeArquivo + layout.naoEhRetorno);
    if (records::slice(primeira, 77, 79) != layout.codigoBanco)
        FalharRetornoDeOutroBanco(layout.codigoBanco, layout.nomeBanco());

    Cabecalho400 h;
    Ler(kCabecalhoLido, primeira, 1, h);
    Ler(layout.numeroArquivo, primeira, 1, h);
    ACobranca.DataArquivo = h.data.isValid() ? QDateTime(h.data, QTime(0, 0)) : QDateTime();
    ACobranca.NumeroArquivo = h.numero;

    TcbBanco banco;
    banco.setCodigo(layout.codigoBanco);

    // Every detail counts, the last line's too: a file cut before its trailer keeps
    // the titles it holds, and is named as cut. A record of another kind or width than
    // the details' is named with its line (the trailer and blank lines excepted), as is
    // a detail that repeats an earlier one, which is not read twice. Each title starts
    // from the previous title's assignor and keeps it while its detail says the same.
    ACobranca.Titulos.Reservar(int(Retorno.size()));
    RespostasRepetidas repetidas(Retorno, {{395, 400}}, Retorno.size());
    Compartilhado<TcbCedente> cedente;
    bool trailer = false;
    qsizetype registros = 1;  // up to the trailer, the header's included
    rtl::Currency valores;
    for (qsizetype i = 1; i < Retorno.size(); ++i) {
        const rtl::TextLine linha = Retorno.at(i);
        if (!trailer && !linha.isEmpty())
            ++registros;
        if (!RegistroInteiro(ACobranca, linha, i, kTamanho))
            continue;
        if (!linha.startsWith(u'1')) {
            if (linha.startsWith(u'9') && !trailer) {
                trailer = true;
                conferirTrailer(layout, ACobranca, linha, i, registros, valores);
            } else {
                NomearNaoLido(ACobranca, i, QStringLiteral("registro do tipo \"%1\" não lido").arg(linha.at(0)));
            }
            continue;
        }
        TcbTitulo titulo;
        titulo.Cedente = cedente;
        Ler(layout.antes, linha, int(i + 1), titulo);
        Ler(kValoresLidos, linha, int(i + 1), titulo);
        Ler(layout.depois, linha, int(i + 1), titulo);
        if (!trailer)
            valores += titulo.ValorDocumento;
        if (const qsizetype anterior = repetidas.Anterior(i, 1); anterior >= 0) {
            NomearRepetida(ACobranca, i, anterior, titulo.NossoNumero);
            continue;
        }
        DefinirCedente(titulo, &TcbCedente::Nome, h.nomeCedente);
        DefinirBancoCedente(titulo, banco.Codigo());
        if (layout.sacadoOutro)
            titulo.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
        cedente = titulo.Cedente;
        ACobranca.Titulos.AddCompacto(titulo);
    }
    if (!trailer)
        NomearFaltaDoTrailer(ACobranca, Retorno.size(),
                             QStringLiteral("o trailer do arquivo (registro do tipo \"9\")"));
    return true;
}

} // namespace quira::collection::files
