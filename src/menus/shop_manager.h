// ShopManager: the shop scene's back button. By name: LoadMenu (scene "Menu").
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class ShopManager : public rf::Component {
  public:
    void LoadMenu();

    static void describe(rf::TypeBuilder<ShopManager>& t) {
        t.op("LoadMenu", &ShopManager::LoadMenu);
    }
};
