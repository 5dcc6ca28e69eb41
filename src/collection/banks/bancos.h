#pragma once
// The bank plug-ins: one unit each (cb_cob_NNN.cpp) for the banks with rules of their
// own, and one table (perfis_bancos.cpp) for the banks that differ only by data.
// registrar_bancos.cpp puts them into the registry in their fixed order.

#include "src/collection/banco_registry.h"

namespace quira::collection {

// One plug-in each, in the order of registration.
TcbBancoPlugin TcbBanco707();
TcbBancoPlugin TcbBanco237();
TcbBancoPlugin TcbBanco001();
TcbBancoPlugin TcbBanco004();
TcbBancoPlugin TcbBanco275();
TcbBancoPlugin TcbBanco356();
TcbBancoPlugin TcbBanco033();
TcbBancoPlugin TcbBanco341();
TcbBancoPlugin TcbBanco453();
TcbBancoPlugin TcbBanco422();
TcbBancoPlugin TcbBanco399();
TcbBancoPlugin TcbBanco479();
TcbBancoPlugin TcbBanco409();
TcbBancoPlugin TcbBanco347();
TcbBancoPlugin TcbBanco653();
TcbBancoPlugin TcbBanco745();
TcbBancoPlugin TcbBanco748();
TcbBancoPlugin TcbBanco756();
TcbBancoPlugin TcbBanco104();
TcbBancoPlugin TcbBanco246();
TcbBancoPlugin TcbBanco212();
TcbBancoPlugin TcbBanco643();
TcbBancoPlugin TcbBanco224();
TcbBancoPlugin TcbBanco021();
TcbBancoPlugin TcbBanco604();
TcbBancoPlugin TcbBanco329();
TcbBancoPlugin TcbBanco457();
TcbBancoPlugin TcbBanco094();
TcbBancoPlugin TcbBanco274();
TcbBancoPlugin TcbBanco594();
TcbBancoPlugin TcbBanco133();
TcbBancoPlugin TcbBanco336();
TcbBancoPlugin TcbBanco208();
TcbBancoPlugin TcbBanco637();

void PreencherRegistroBancos(TcbBancoRegistry &registry);

} // namespace quira::collection
