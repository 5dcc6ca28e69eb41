#pragma once
// TF_GerarParcelasContasPagar: further payable titles, the instalments, copied from the
// list's current title with their own key, number, due date and value, each with a copy
// of the title's cost distribution. One run is one transaction: a refusal or an error
// on any instalment leaves none of them.

#include "src/framework/single_form.h"

#include <QDate>
#include <QString>

namespace vcl {
class TEdit;
class TLabel;
class TNumEdit;
class TPanel;
class TRadioGroup;
class TDateEdit;
class TSpeedButton;
} // namespace vcl

namespace quira::payables {

class TF_Titulo_Pagar_Detalhe;

// A source number cut into what the instalments' numbers keep: the prefix, the suffix
// after a second separator, and the first instalment's counter.
struct CorteNumero {
    QString prefixo;
    QString sufixo;
    qint64 primeiro = 1;
};
CorteNumero CortaNumero(const QString &numero);
QString NumeroParcela(const CorteNumero &corte, qint64 contador);

// How due dates follow each other (the positions of the mode group).
enum class ModoVencimento { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

class TF_GerarParcelasContasPagar : public framework::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe *detalhe);

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    vcl::TEdit *Edit1;
    vcl::TLabel *LabelValorParcela, *Label7;
    vcl::TRadioGroup *AdrockRadioGroup1;
    vcl::TDateEdit *cxDateEdit1;
    vcl::TNumEdit *edtDiaFixo;
    vcl::TEdit *Edit2;
    vcl::TRadioGroup *cxRadioGroup1;
    vcl::TPanel *Panel2;
    vcl::TEdit *EditEmpresaLocal;
    vcl::TSpeedButton *B_Local;
    vcl::TLabel *Label10;
    vcl::TDateEdit *cxDateEdit2;
    vcl::TSpeedButton *B_OK;

    void FormShow(QObject *sender);
    void Edit1Exit(QObject *sender);
    void AdrockRadioGroup1Click();
    void cxRadioGroup1Click();
    void B_LocalClick(QObject *sender);
    void EditEmpresaLocalExit(QObject *sender);
    void EditEmpresaLocalKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void B_OKClick(QObject *sender);

private:
    bool previsao() const;
    ModoVencimento modo() const;
    // The due date of pass `i` (from 1), from the date of the pass before.
    QDate vencimento(int i, const QDate &anterior, const QDate &inicio) const;
    void geraParcela(int i, int total, const QDate &vencimento, CorteNumero &corte, double &valor);
    void copiaCustos(double origem, double destino, double valor);

    TF_Titulo_Pagar_Detalhe *m_detalhe;
};

} // namespace quira::payables
