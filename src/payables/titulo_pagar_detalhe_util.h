#pragma once
// Small lookups the title list's and detail's rules run on the shared connection.

#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/dialogs.h"

#include <QVariant>
#include <QVariantList>

namespace quira::payables {

// The first column of the first row of `sql` (Null without rows), its parameters bound
// in order of first appearance.
inline QVariant ValorDaConsulta(const QString &sql, const QVariantList &args = {})
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    for (int i = 0; i < q.ParamCount() && i < args.size(); ++i)
        q.Params[i]->SetValue(args[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->Value();
}

inline QVariant ValorDaConsulta(const char *sql, const QVariantList &args = {})
{
    return ValorDaConsulta(QString::fromUtf8(sql), args);
}

// `texto` told in a message box of `tipo`, and the action that met it called off.
[[noreturn]] inline void RecusaComMensagem(const QString &texto, vcl::MsgType tipo = vcl::MsgType::Error)
{
    vcl::MessageDlg(texto, tipo, vcl::mbOK);
    rtl::Abort();
}

} // namespace quira::payables
