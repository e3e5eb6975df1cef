// The one object of a class, created on first use and kept until the process ends.
#pragma once

template <class T>
class Singleton {
public:
    static T* getInstance()
    {
        if (!s_instance) s_instance = new T();
        return s_instance;
    }
    static bool hasInstance() { return s_instance != nullptr; }
    // Tests only: the game itself never destroys a singleton. The object stays reachable
    // while its destructor runs, as the screens it deletes still use it.
    static void destroyInstance()
    {
        delete s_instance;
        s_instance = nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static T* s_instance;
};

template <class T>
T* Singleton<T>::s_instance = nullptr;
