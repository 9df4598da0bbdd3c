#pragma once

void RegisterCullingTypes();
