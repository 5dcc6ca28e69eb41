#pragma once
// One receivable of the collection engine: who is owed, who pays, the bank's and the
// assignor's numbers, dates, amounts and instructions. Everything the engine computes
// reads a title; the caller fills it.

#include "src/collection/cob_cod_bar.h"
#include "src/collection/component.h"
#include "src/collection/emissao_qr_code.h"
#include "src/collection/enums.h"
#include "src/collection/pessoa.h"
#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace quira::collection {

class TcbTitulo : public TComponent {
public:
    using Currency = rtl::Currency;

    explicit TcbTitulo(TComponent *AOwner = nullptr);

    // Copies every property that the boleto prints or that the bank plug-ins and the
    // collection files read, so that a copy gives the same bar code and boleto; only
    // Name and Tag (the component's identity) stay the receiver's.
    void Assign(const TcbTitulo &source);

    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento;
    // Shared with the titles it was assigned from (a return's titles share one assignor)
    // until one of them changes it; so is a guarantor and the Pix settings.
    Compartilhado<TcbCedente> Cedente;
    TcbPessoa Sacado;
    Compartilhado<TcbPessoa> SacadoAvalista;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = TImprimeFichaRegistro::tNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edRecibo;
    QDate DataProcessamento;  // a null date is "unset"
    QDate DataDocumento;
    QDate DataVencimento;
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataProtesto;
    QDate DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    // What a return states the payer paid, and what the bank credits for the title where
    // its layout states it (unset otherwise: the report then works the credit out).
    Currency ValorPago;
    std::optional<Currency> ValorCredito;
    QStringList Instrucoes;  // a value: assigning copies the lines
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;  // 0: collection without registration
    QString DataJuliana;         // bank 399 without registration, supplied by the caller
    QString ChaveASBACE;         // set by CodigoBarra()
    int GeraObsevacaoPadraoVariaveis = 0;
    Compartilhado<TEmissaoQrCode> EmissaoQrCode;
    TQrCodePIX QRCodePix;
    int TipoImpressaoBoleto = 0;  // read by the plug-in of bank 336

    // A new bar code computed from the title as it stands; also sets ChaveASBACE (the
    // free field for bank 021, empty for every other bank). Fails with the plug-in
    // messages, or when the amount or the free field does not fit the 44 digits.
    TcbCobCodBar CodigoBarra();

    // The nosso número's check digit, from the bank's plug-in on every call.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // The decimal sum of three numbers given as text (for callers outside the engine).
    QString ModuloHsbc(const QString &Valor1, const QString &Valor2, const QString &Valor3) const;

    // The plug-in key of the title's bank: its code as three digits.
    QString ChaveBanco() const;
};

} // namespace quira::collection
