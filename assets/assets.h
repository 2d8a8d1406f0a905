#pragma once
// Registers the pictures under :/assets; call once before loading them,
// because resources in a static library are dropped unless referenced.

#include <QtCore/qglobal.h>

inline void gk_init_assets() { Q_INIT_RESOURCE(assets); }
