#pragma once
// TF_Impressao_Cheque_Adiciona_Orvalen: the chosen account's cheques that are not in the
// list, not printed yet or printed within a period; OK, Esc or a double click puts the
// current one in the list (back in it, with the number it was given, when a Cheque
// action had taken it off). It stays open for the next one until Cancela.

#include "src/framework/single_form.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace vcl {
class TButton;
class TDateEdit;
class TDBGrid;
class TRadioButton;
} // namespace vcl

namespace quira::printing {

class TF_Impressao_Cheque_Orvalen;

class TF_Impressao_Cheque_Adiciona_Orvalen : public framework::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Adiciona_Orvalen(TF_Impressao_Cheque_Orvalen *tela);
    ~TF_Impressao_Cheque_Adiciona_Orvalen() override;

    db::TQuery Q_Cheques;
    db::TDataSource DS_Cheques;
    vcl::TRadioButton *RadioButton_NaoImpressos;
    vcl::TRadioButton *RadioButton_Impressos;
    vcl::TDateEdit *DateEdit1;
    vcl::TDateEdit *DateEdit2;
    vcl::TButton *b_executa;
    vcl::TDBGrid *DBGrid1;
    vcl::TSpeedButton *B_Cancela;

    // "&OK" (the first button, also Esc): adds the grid's current cheque.
    void B_SairClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender);
    void b_executaClick(QObject *sender);
    void DBGrid1DblClick(QObject *sender);
    void RadioButtonClick();

private:
    void consulta();
    void adiciona();
    TF_Impressao_Cheque_Orvalen *m_tela;
};

} // namespace quira::printing
