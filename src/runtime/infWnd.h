// infWnd: implemented by the report designer window. Nothing calls it; the
// result types are only named here.
#pragma once

class infModule;
class CProgress;

class infWnd {
 public:
  virtual ~infWnd() = default;
  virtual infModule* Module_Current() = 0;
  virtual CProgress* Progress() = 0;
};
