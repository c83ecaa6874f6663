/*
 * Passes the scene's loading screen on to GameManager for the shop, level and hero screens;
 * without a loading screen the call does nothing.
 */
#include "menus/MenuServices.h"

#include "profile/GameManager.h"

void MenuServices::OpenShop(int lastscene, int idshop) const {
    if (LoadScene* l = loading.get()) GameManager::OpenShop(lastscene, idshop, *l);
}

void MenuServices::OpenLevel(int lastscene) const {
    if (LoadScene* l = loading.get()) GameManager::OpenLevel(lastscene, *l);
}

void MenuServices::OpenHero(int lastscene) const {
    if (LoadScene* l = loading.get()) GameManager::OpenHero(lastscene, *l);
}
