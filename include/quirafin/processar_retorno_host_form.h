#pragma once
// What the return readers use of the host's return-processing screen. The host fills
// this record with its own objects and hands its address to an ex_processar_retorno_*
// export; the readers touch nothing else of the screen.

class QWidget;
class QLineEdit;
class QLabel;
class QAbstractButton;
namespace db {
class TDataSet;
class TQuery;
} // namespace db

struct ProcessarRetornoHostForm {
    QWidget *Form = nullptr;          // the screen, repainted once the file was counted
    QLineEdit *Edit2 = nullptr;       // full path of the return file
    db::TDataSet *Q_Retorno = nullptr;  // the result grid (in memory)
    QLabel *Label8 = nullptr;         // kind of file
    int TipoConfirmacao = 0;          // 1 scheduling or consistency, 0 payment
    QAbstractButton *b_processa = nullptr;
    db::TQuery *Q_LocalizaPagamento = nullptr;  // :id_titulo_pagar_modalidade
};
