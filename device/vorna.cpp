// Not built yet.
#include "device/vorna.h"

Vorna::Vorna() = default;
Vorna::~Vorna() = default;
bool Vorna::openLink(bool) { return false; }
void Vorna::closeLink() {}
void Vorna::sendZero() {}
void Vorna::setAcquiring(bool) {}
void Vorna::setPaused(bool) {}
bool Vorna::isAcquiring() const { return false; }
bool Vorna::isAlwaysOn() const { return false; }
bool Vorna::isOpen() const { return false; }
void Vorna::flushInput() {}
void Vorna::restartClock() {}
double Vorna::point() const { return 0; }
double Vorna::gain() const { return 0; }
QString Vorna::serialNumber() const { return {}; }
QString Vorna::com() const { return {}; }
void Vorna::setPoint(double) {}
void Vorna::setGain(double) {}
void Vorna::setSN(QString) {}
void Vorna::setCom(QString) {}
void Vorna::setAlwaysOn(bool) {}
void Vorna::COMreceiveData() {}
