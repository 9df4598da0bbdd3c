#pragma once
// Makes the presentation components known to content by name.

void RegisterPresentationTypes();
