#pragma once
// TF_Titulo_Pagar_Detalhe_Ocorrencia: a new occurrence of a title, on the detail
// screen's occurrence list: its kind, the complement the kind asks for, and a note.

#include "src/framework/detail_grid2.h"

#include <QString>

namespace vcl {
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TMaskEdit;
class TSpeedButton;
} // namespace vcl

namespace quira::payables {

class TF_Titulo_Pagar_Detalhe;

// How the complement edit is set up for a kind: enabled, its mask, what it proposes.
struct ComplementoOcorrencia {
    bool habilitado = true;
    QString mascara;           // empty: no mask
    enum Proposta { Mantem, Ponto, NumeroTitulo, NumeroBanco } proposta = Mantem;
    bool mudaMascara = true;   // false: mask and text left as they were
};
ComplementoOcorrencia ComplementoDaOcorrencia(int complemento, const QString &tipo, const QString &campo);

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe *detalhe);
    ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;

    vcl::TDBEdit *DBEdit1, *DescricaoOcorrencia;
    vcl::TSpeedButton *b_ocorrencia;
    vcl::TDBDateEdit *DBDateEdit1;
    vcl::TMaskEdit *AdrockMaskEdit1;
    vcl::TDBMemo *DBMemo1;

    void FormShow(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    void b_ocorrenciaClick(QObject *sender);
    void DBEdit1Exit(QObject *sender);
    // The kind's permission for the user is 0: the refusal, focus on the kind, abort.
    void recusaSemPermissao(const QString &descricao);

private:
    TF_Titulo_Pagar_Detalhe *m_detalhe;
};

} // namespace quira::payables
