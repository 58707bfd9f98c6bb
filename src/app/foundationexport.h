// Hands the foundation file's writer and its options dialog to the document's export commands.
#pragma once

void RegisterFoundationFileExport();
