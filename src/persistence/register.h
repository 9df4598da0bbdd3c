#pragma once

// Makes the persistence components known to content files.
void RegisterPersistenceTypes();
