#include "virtualdeps.h"

VirtualDeps::VirtualDeps(QObject* parent) : QObject(parent), m_pVirtualParam(nullptr), m_iArgIndex(-1) {}
