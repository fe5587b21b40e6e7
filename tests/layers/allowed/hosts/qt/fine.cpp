// The Qt host on the step language and the layers below it, in both forms of include.
#include "hosts/qt/host_window.h"
#include "hosts/script/step_script.h"
#include <QtWidgets/QWidget>
#include <app/exports.h>
#include <hosts/script/step_script.h>
