// Window classes of the application's templates.
#pragma once

// Registers the frame and view windows that the document templates make.
void RegisterAppWindowClasses();
