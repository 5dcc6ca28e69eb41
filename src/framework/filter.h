#pragma once
// Base OK/Cancel parameter dialog. Both buttons close it; a descendant that must tell
// them apart does so in its own handlers.

#include "src/framework/ok_cancela_form.h"

namespace quira::framework {

class TFilter : public OkCancelaForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget *parent = nullptr);

    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;
};

} // namespace quira::framework
