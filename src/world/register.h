#pragma once

void RegisterWorldTypes();
