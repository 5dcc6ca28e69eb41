#pragma once
// The print position of one element of the bank's cheque form: line and column on the
// sheet, and for the due date its leading text, for the year its number of digits. The
// dialogs edit the bank row of the register's list in place; the bank's save keeps them.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/vcl/db_controls.h"
#include "src/framework/single_form.h"

namespace quira::modality {

// One dialog of the cheque form.
struct ElementoCheque {
    const char *caption;
    const char *colunaLinha;
    const char *colunaColuna;
    enum Extra { Nenhum, Descricao, CasasAno } extra;
};

class BancoChequeDialog : public framework::TF_Single_Form {
    Q_OBJECT
public:
    BancoChequeDialog(const ElementoCheque &elemento, db::TDataSource *banco, QWidget *parent);
    ~BancoChequeDialog() override;

    vcl::TDBSpinEdit *edtLinha;
    vcl::TDBSpinEdit *edtColuna;
    vcl::TDBEdit *edtDescricao = nullptr;              // the due date's text
    vcl::TDBLookupComboBox *cbQuantidadeCasas = nullptr;  // the year's digits
    db::TMemTable Q_QuantidadeCasas;

    void FormShow(QObject *sender);
    void B_SairClick(QObject *sender) override;

private:
    bool m_focoNaLinha;
};

class TF_Detalhe_Banco_Cheque_Valores : public BancoChequeDialog {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Valores(db::TDataSource *banco, QWidget *parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Extenso : public BancoChequeDialog {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Extenso(db::TDataSource *banco, QWidget *parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Extenso2 : public BancoChequeDialog {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Extenso2(db::TDataSource *banco, QWidget *parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Nominal : public BancoChequeDialog {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Nominal(db::TDataSource *banco, QWidget *parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Data : public BancoChequeDialog {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Data(db::TDataSource *banco, QWidget *parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Vencimento : public BancoChequeDialog {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Vencimento(db::TDataSource *banco, QWidget *parent = nullptr);
};

class TF_Detalhe_Banco_Cheque_Ano : public BancoChequeDialog {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Ano(db::TDataSource *banco, QWidget *parent = nullptr);
};

} // namespace quira::modality
