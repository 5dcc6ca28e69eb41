// The plain-text report of a collection: its head, then one block per title with the
// lines that apply to it.

#include "src/collection/files/relatorio_cobranca.h"

#include "src/collection/cobranca.h"
#include "src/collection/titulo.h"

namespace quira::collection {

namespace files {

namespace {

using O = TTipoOcorrencia;

struct Descricao {
    O tipo;
    const char *texto;
};

constexpr Descricao kDescricoes[] = {
    {O::toRemessaRegistrar, "Registrar o título no banco"},
    {O::toRemessaBaixar, "Baixar o título no banco"},
    {O::toRemessaDebitarEmConta, "Debitar em conta"},
    {O::toRemessaConcederAbatimento, "Conceder abatimento"},
    {O::toRemessaCancelarAbatimento, "Cancelar abatimento"},
    {O::toRemessaConcederDesconto, "Conceder desconto"},
    {O::toRemessaCancelarDesconto, "Cancelar desconto"},
    {O::toRemessaAlterarVencimento, "Alterar vencimento"},
    {O::toRemessaProtestar, "Protestar o título"},
    {O::toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
    {O::toRemessaDispensarJuros, "Dispensar juros"},
    {O::toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
    {O::toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
    {O::toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
    {O::toRetornoRegistroRecusado, "Registro do título foi recusado"},
    {O::toRetornoComandoRecusado, "Comando recusado"},
    {O::toRetornoLiquidado, "O título foi liquidado"},
    {O::toRetornoBaixado, "O título foi baixado"},
    {O::toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
    {O::toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
    {O::toRetornoTituloEmSer, "Título em ser"},
    {O::toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
    {O::toRetornoAbatimentoConcedido, "Abatimento concedido"},
    {O::toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
    {O::toRetornoAbatimentoCancelado, "Abatimento cancelado"},
    {O::toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
    {O::toRetornoDescontoConcedido, "Desconto concedido"},
    {O::toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
    {O::toRetornoDescontoCancelado, "Desconto cancelado"},
    {O::toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
    {O::toRetornoDadosAlterados, "Dados alterados"},
    {O::toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
    {O::toRetornoVencimentoAlterado, "Vencimento alterado"},
    {O::toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
    {O::toRetornoProtestado, "Título protestado"},
    {O::toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
    {O::toRetornoProtestoSustado, "Protesto sustado"},
    {O::toRetornoDebitoEmConta, "Debitado em conta"},
    {O::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
    {O::toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
    {O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
    {O::toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
    {O::toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
    {O::toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
    {O::toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
    {O::toRetornoJurosDispensados, "Juros dispensados"},
    {O::toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
    {O::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
    {O::toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
    {O::toRetornoDespesasProtesto, "Despesas com protesto"},
    {O::toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
    {O::toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
    {O::toRetornoDebitoTarifas, "Débito de tarifas"},
    {O::toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
};

bool preenchido(const QString &t) { return !t.trimmed().isEmpty(); }
bool preenchido(const QDate &d) { return d.isValid(); }
bool preenchido(rtl::Currency v) { return v > rtl::Currency(); }

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

class Relatorio {
public:
    QStringList linhas;

    void linha(const QString &texto) { linhas.append(texto); }
    void se(const char *rotulo, const QString &v) { if (preenchido(v)) linha(QString::fromUtf8(rotulo) + v); }
    void se(const char *rotulo, const QDate &v) { if (preenchido(v)) linha(QString::fromUtf8(rotulo) + data(v)); }
    void se(const char *rotulo, rtl::Currency v) { if (preenchido(v)) linha(QString::fromUtf8(rotulo) + FormatarValor(v)); }

    void pessoa(const TcbPessoa &p, const TcbCedente *cedente)
    {
        switch (p.TipoInscricao) {
        case TTipoInscricao::tiPessoaFisica:
            linha(QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ")
                  + PadraoDaDireita(p.NumeroCPFCGC, QStringLiteral("###.###.###-##")));
            break;
        case TTipoInscricao::tiPessoaJuridica:
            linha(QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ")
                  + PadraoDaDireita(p.NumeroCPFCGC, QStringLiteral("##.###.###/####-##")));
            break;
        case TTipoInscricao::tiOutro:
            linha(QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC);
            break;
        }
        const TcbEndereco &e = p.Endereco;
        if (preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP()))
            linha(QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento
                  + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ")
                  + e.Estado() + QStringLiteral(" - ") + PadraoDaEsquerda(e.CEP(), QStringLiteral("#####-##")));
        const TcbContaBancaria &c = p.ContaBancaria;
        if (preenchido(c.Banco.Codigo()))
            linha(QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito()
                  + QStringLiteral(" - ") + c.Banco.Nome() + QStringLiteral(" / ") + c.CodigoAgencia.trimmed()
                  + QStringLiteral(" / ") + c.NumeroConta.trimmed() + u'-' + c.DigitoConta.trimmed());
        if (cedente && preenchido(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
            linha(QStringLiteral(" Código cedente  : ") + cedente->CodigoCedente.trimmed() + u'-'
                  + cedente->DigitoCodigoCedente.trimmed());
    }

    void titulo(const TcbTitulo &t)
    {
        linha(QString());
        linha(QStringLiteral("Tipo ocorrência  : ") + DescricaoOcorrencia(t.TipoOcorrencia));
        se("Motivo rejeição  : ", t.MotivoRejeicaoComando);
        se("Seu número       : ", t.SeuNumero);
        if (preenchido(t.NossoNumero)) {
            QString nn = QStringLiteral("Nosso número     : ") + t.NossoNumero;
            if (t.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1)
                nn += u'-' + t.DigitoNossoNumero();
            linha(nn);
        }
        se("Carteira         : ", t.Carteira);
        se("Número documento : ", t.NumeroDocumento);
        se("Data documento   : ", t.DataDocumento);
        se("Data vencimento  : ", t.DataVencimento);
        se("Data ocorrência  : ", t.DataOcorrencia);
        se("Data crédito     : ", t.DataCredito);
        linha(QStringLiteral("Valor documento  : ") + FormatarValor(t.ValorDocumento));
        se("Despesa cobrança : ", t.ValorDespesaCobranca);
        se("Abatimento até   : ", t.DataAbatimento);
        se("Valor abatimento : ", t.ValorAbatimento);
        if (preenchido(t.ValorDesconto)) {
            if (preenchido(t.DataDesconto)) {
                se("Desconto até     : ", t.DataDesconto);
                se("Vr. desconto/dia : ", t.ValorDesconto);
            } else {
                se("Valor desconto   : ", t.ValorDesconto);
            }
        }
        if (preenchido(t.ValorMoraJuros)) {
            if (preenchido(t.DataMoraJuros)) {
                se("Juros a partir de: ", t.DataMoraJuros);
                se("Valor juros/dia  : ", t.ValorMoraJuros);
            } else {
                se("Valor mora/juros : ", t.ValorMoraJuros);
            }
        }
        se("Outros acréscimos: ", t.ValorOutrosCreditos);
        se("Valor IOF        : ", t.ValorIOF);
        if (preenchido(t.DataCredito)) {
            const rtl::Currency credito = t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento
                                          - t.ValorDesconto + t.ValorMoraJuros + t.ValorOutrosCreditos
                                          - t.ValorOutrasDespesas;
            linha(QStringLiteral("Valor do crédito : ") + FormatarValor(credito));
        }
        se("Protestar em     : ", t.DataProtesto);
        se("Baixar em        : ", t.DataBaixa);
        linha(QStringLiteral("CEDENTE"));
        pessoa(*t.Cedente, &*t.Cedente);
        linha(QStringLiteral("SACADO"));
        pessoa(t.Sacado, nullptr);
        QString instrucoes;
        for (const QString &l : t.Instrucoes)
            instrucoes += l + QStringLiteral("\r\n");
        if (preenchido(instrucoes)) {
            linha(QStringLiteral("<INSTRUÇÕES>     :"));
            linha(instrucoes);
        }
        linha(QString());
        linha(QString(80, u'-'));
    }
};

} // namespace

QString DescricaoOcorrencia(TTipoOcorrencia tipo)
{
    for (const Descricao &d : kDescricoes)
        if (d.tipo == tipo)
            return QString::fromUtf8(d.texto);
    return QStringLiteral("Outra ocorrência não identificada");
}

QString FormatarValor(rtl::Currency valor, const QLocale &locale)
{
    const qint64 centavos = valor.cents(rtl::Rounding::HalfAwayFromZero);
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QLocale semSinal = locale;
    semSinal.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return (centavos < 0 ? QStringLiteral("-") : QString()) + semSinal.toString(absoluto / 100)
           + locale.decimalPoint() + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QChar(u'0'));
}

QString PadraoDaDireita(const QString &texto, const QString &padrao)
{
    QString saida;
    qsizetype t = texto.size();
    for (qsizetype p = padrao.size() - 1; p >= 0; --p) {
        if (padrao.at(p) != u'#')
            saida.prepend(padrao.at(p));
        else
            saida.prepend(t > 0 ? texto.at(--t) : QChar(u' '));
    }
    return texto.left(t) + saida;
}

QString PadraoDaEsquerda(const QString &texto, const QString &padrao)
{
    QString saida;
    qsizetype t = 0;
    for (QChar p : padrao) {
        if (p != u'#')
            saida += p;
        else
            saida += t < texto.size() ? texto.at(t++) : QChar(u' ');
    }
    return saida + texto.mid(t);
}

} // namespace files

QStringList TcbCobranca::GerarRelatorio() const
{
    files::Relatorio r;
    const QString regua(80, u'=');
    r.linha(regua);
    r.linha(QString());
    r.linha(QStringLiteral("Nome do arquivo  : ") + NomeArquivo);
    r.linha(QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo));
    QString data = DataArquivo.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (DataArquivo.isValid() && DataArquivo.time() != QTime(0, 0))
        data += u' ' + DataArquivo.time().toString(QStringLiteral("HH:mm:ss"));
    r.linha(QStringLiteral("Data do arquivo  : ") + data);
    switch (LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: r.linha(QStringLiteral("Layout do arquivo: CNAB240")); break;
    case TLayoutArquivo::laCNAB400: r.linha(QStringLiteral("Layout do arquivo: CNAB400")); break;
    case TLayoutArquivo::laOutro: r.linha(QStringLiteral("Layout do arquivo: Outro")); break;
    }
    switch (TipoMovimento) {
    case TTipoMovimento::tmRemessa: r.linha(QStringLiteral("Tipo de movimento: Remessa")); break;
    case TTipoMovimento::tmRetorno: r.linha(QStringLiteral("Tipo de movimento: Retorno")); break;
    case TTipoMovimento::tmRemessaTeste: r.linha(QStringLiteral("Tipo de movimento: Remessa - Teste")); break;
    case TTipoMovimento::tmRetornoTeste: r.linha(QStringLiteral("Tipo de movimento: Retorno - Teste")); break;
    case TTipoMovimento::tmOutro: r.linha(QStringLiteral("Tipo de movimento: Outro")); break;
    }
    r.linha(QString());
    r.linha(regua);
    for (int i = 0; i < Titulos.Count(); ++i)
        r.titulo(*Titulos.Items(i));
    return r.linhas;
}

} // namespace quira::collection
