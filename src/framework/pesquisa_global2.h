#pragma once
// Search dialogs over a SELECT the caller passes: the user picks a column, an operator,
// the letter-case treatment and a value. The value is always a bound parameter; text
// columns are compared in upper or lower case, number and date columns as numbers and
// dates.
//
//   QVariant v = F_PesquisaGlobal5->Open("select CODIGO, NOME from T", 1, 2, 3, pgWordSearch, "NOME");

#include "src/framework/pesquisa_base.h"

namespace quira::framework {

class PesquisaColunas : public PesquisaBase {
    Q_OBJECT
public:
    vcl::TComboBox *ComboBox1;  // column
    vcl::TComboBox *ComboBox2;  // operator
    vcl::TRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;
    vcl::TSpeedButton *B_Pesquisa;

    // Runs the search with the panel's choices.
    virtual void Pesquisa();
    // Sorts by the clicked column (ascending every time).
    void CliqueTitulo(const vcl::TColumn &Column);

protected:
    PesquisaColunas(QWidget *parent, bool look5);
    QVariant open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);
    void hideRowId();
    // A further condition line of a descendant, added after the search condition.
    virtual QString restricaoAdicional() const { return {}; }
    bool m_look5;
    pgStyle m_style = pgSingle;
};

class TF_PesquisaGlobal2 : public PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
};

class TF_PesquisaGlobal5 : public PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    vcl::TSpeedButton *B_Localiza;
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);
};

// The module's instances, from start-up to LibExit.
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

} // namespace quira::framework
