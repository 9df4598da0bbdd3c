#pragma once

class Registrar;

// The ads manager.
void RegisterAds(Registrar& r);
