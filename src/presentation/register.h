#pragma once

class Registrar;

// The language, graphics and audio managers and the localised labels.
void RegisterPresentation(Registrar& r);
