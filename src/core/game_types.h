#pragma once

// Makes every game component known to content files, subsystem by subsystem.
void RegisterGameTypes();
